#pragma once

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "market/screens/widgets/money.hpp"

namespace market::screens {

struct FigureMoney {
    Money money;

    bool operator==(const FigureMoney&) const = default;
};
TAVIK_RECORD(FigureMoney, money)

struct FigurePlain {
    std::string text;

    bool operator==(const FigurePlain&) const = default;
};
TAVIK_RECORD(FigurePlain, text)

// A displayed value: money shown as its coin groups, or any other value as text.
struct Figure : std::variant<FigureMoney, FigurePlain> {
    using variant::variant;
};
TAVIK_UNION(Figure, kind, money, plain)

}  // namespace market::screens
