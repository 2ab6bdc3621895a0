#pragma once
// A self-contained evaluator of XPath 1.0 expressions over an empty document, enough for the
// number results formulas need: numbers, string literals, + - * div mod, unary minus, the
// comparisons, and / or, unions, single location steps (which select nothing but the document
// node) and the core number, boolean and string functions.

#include <string_view>

namespace Vela::detail {

/// Evaluates the expression and converts its result to a number with XPath rules. False on a
/// syntax error, an unknown function, a variable reference, a wrongly typed operand or
/// sub-expressions nested more than a few hundred deep.
bool EvaluateXPathNumber(std::string_view expression, double& result);

}  // namespace Vela::detail
