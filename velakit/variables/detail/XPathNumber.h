#pragma once
// Formulas are XPath 1.0 number expressions, evaluated by the XML library over an empty
// document: numbers, string literals, + - * div mod, unary minus, the comparisons, and / or and
// the core number, boolean and string functions.

#include <string_view>

namespace Vela::detail {

/// Evaluates the expression and converts its result to a number with XPath rules. False on a
/// syntax error, an unknown function, a variable reference or an expression nested deeper than
/// the evaluator allows.
bool EvaluateXPathNumber(std::string_view expression, double& result);

}  // namespace Vela::detail
