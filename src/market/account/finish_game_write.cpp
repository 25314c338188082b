/*
 * Turns the send screen's reply into the page's answer once the game files have been written.
 */
#include "market/account/finish_game_write.hpp"

#include "base/overloaded.hpp"

namespace market::account {

screens::SendAnswer finish_game_write(screens::SendReply reply, std::size_t written) {
    using namespace screens;
    return std::visit(tavik::Overloaded{
                          [](SendReplyAnswered& answered) { return std::move(answered.answer); },
                          [&](SendReplySent& sent) -> SendAnswer {
                              // With no data folder written, the sent view carries load_nowhere
                              // instead of load. For example, written 2 picks load, while written
                              // 0 picks load_nowhere.
                              auto& load = written > 0 ? sent.load : sent.load_nowhere;
                              return SendAnswerSent{SentView{std::move(sent.says), std::move(load),
                                                             std::move(sent.code)}};
                          },
                      },
                      reply);
}

}  // namespace market::account
