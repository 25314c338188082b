#pragma once

namespace tavik {

// Builds one visitor out of several lambdas, for std::visit over a union's variants.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace tavik
