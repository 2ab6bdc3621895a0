#include "velakit/variables/detail/XPathNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"

namespace Vela::detail {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// How deep sub-expressions and unary minus signs may nest. Real formulas stay in single
// digits; the limit keeps a hostile one from running the parser's recursion off the stack.
constexpr int32_t kMaxNesting = 256;

enum class TokenKind : int32_t {
    End = 0,
    Number = 1,
    Literal = 2,
    Name = 3,      // a name test, function name, node type or axis name
    Operator = 4,  // + - = != < <= > >= | and or mod div, and * as multiplication
    Star = 5,      // * as a name test
    LeftParen = 6,
    RightParen = 7,
    LeftBracket = 8,
    RightBracket = 9,
    Comma = 10,
    At = 11,
    Dot = 12,
    DotDot = 13,
    DoubleColon = 14,
    Dollar = 15,
    Slash = 16,
    Invalid = 17,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    double number = 0;
};

bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the expression with the XPath rule that "*" and operator names are operators only
// after something that can end an operand.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    auto operandEnded = [&tokens]() {
        if (tokens.empty()) {
            return false;
        }
        switch (tokens.back().kind) {
            case TokenKind::At:
            case TokenKind::DoubleColon:
            case TokenKind::LeftParen:
            case TokenKind::LeftBracket:
            case TokenKind::Comma:
            case TokenKind::Operator:
            case TokenKind::Slash:
            case TokenKind::Dollar:
                return false;
            default:
                return true;
        }
    };
    while (true) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        char c = text[i];
        Token token;
        size_t start = i;
        if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            while (i < text.size() && IsDigit(text[i])) {
                ++i;
            }
            if (i < text.size() && text[i] == '.') {
                ++i;
                while (i < text.size() && IsDigit(text[i])) {
                    ++i;
                }
            }
            token.kind = TokenKind::Number;
            token.text = text.substr(start, i - start);
            Engine::NumberText::TryParseFloat(token.text, token.number);
        } else if (c == '"' || c == '\'') {
            size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) {
                token.kind = TokenKind::Invalid;
                i = text.size();
            } else {
                token.kind = TokenKind::Literal;
                token.text = text.substr(i + 1, close - i - 1);
                i = close + 1;
            }
        } else if (IsNameStart(c)) {
            while (i < text.size() && IsNameChar(text[i])) {
                ++i;
            }
            // A qualified name or "prefix:*".
            if (i + 1 < text.size() && text[i] == ':' && text[i + 1] != ':') {
                if (IsNameStart(text[i + 1])) {
                    i += 2;
                    while (i < text.size() && IsNameChar(text[i])) {
                        ++i;
                    }
                } else if (text[i + 1] == '*') {
                    i += 2;
                }
            }
            token.text = text.substr(start, i - start);
            bool isOperatorName = token.text == "and" || token.text == "or" ||
                                  token.text == "mod" || token.text == "div";
            token.kind = isOperatorName && operandEnded() ? TokenKind::Operator : TokenKind::Name;
        } else {
            auto two = text.substr(i, 2);
            ++i;
            token.text = text.substr(start, 1);
            switch (c) {
                case '(':
                    token.kind = TokenKind::LeftParen;
                    break;
                case ')':
                    token.kind = TokenKind::RightParen;
                    break;
                case '[':
                    token.kind = TokenKind::LeftBracket;
                    break;
                case ']':
                    token.kind = TokenKind::RightBracket;
                    break;
                case ',':
                    token.kind = TokenKind::Comma;
                    break;
                case '@':
                    token.kind = TokenKind::At;
                    break;
                case '$':
                    token.kind = TokenKind::Dollar;
                    break;
                case '/':
                    token.kind = TokenKind::Slash;
                    break;
                case '*':
                    token.kind = operandEnded() ? TokenKind::Operator : TokenKind::Star;
                    break;
                case '+':
                case '-':
                case '=':
                case '|':
                    token.kind = TokenKind::Operator;
                    break;
                case '<':
                case '>':
                case '!':
                    if (two.size() == 2 && two[1] == '=') {
                        ++i;
                        token.text = two;
                        token.kind = TokenKind::Operator;
                    } else {
                        token.kind = c == '!' ? TokenKind::Invalid : TokenKind::Operator;
                    }
                    break;
                case '.':
                    if (two == "..") {
                        ++i;
                        token.text = two;
                        token.kind = TokenKind::DotDot;
                    } else {
                        token.kind = TokenKind::Dot;
                    }
                    break;
                case ':':
                    if (two == "::") {
                        ++i;
                        token.text = two;
                        token.kind = TokenKind::DoubleColon;
                    } else {
                        token.kind = TokenKind::Invalid;
                    }
                    break;
                default:
                    token.kind = TokenKind::Invalid;
                    break;
            }
        }
        tokens.push_back(token);
        if (token.kind == TokenKind::Invalid) {
            break;
        }
    }
    tokens.push_back(Token{});
    return tokens;
}

// An XPath value. Against an empty document a node-set holds at most the document node, whose
// string value is empty.
struct Value {
    enum class Kind : int32_t { Number = 0, String = 1, Boolean = 2, NodeSet = 3 };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;
    bool flag = false;
    bool hasNode = false;

    static Value Num(double n) {
        Value v;
        v.number = n;
        return v;
    }
    static Value Str(std::string s) {
        Value v;
        v.kind = Kind::String;
        v.text = std::move(s);
        return v;
    }
    static Value Bool(bool b) {
        Value v;
        v.kind = Kind::Boolean;
        v.flag = b;
        return v;
    }
    static Value Nodes(bool documentNode) {
        Value v;
        v.kind = Kind::NodeSet;
        v.hasNode = documentNode;
        return v;
    }
};

// XPath's string-to-number: optional blanks, an optional '-', digits with an optional point,
// optional blanks; anything else is NaN.
double StringToNumber(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsSpace(s[b])) {
        ++b;
    }
    while (e > b && IsSpace(s[e - 1])) {
        --e;
    }
    std::string_view body = s.substr(b, e - b);
    size_t i = 0;
    if (i < body.size() && body[i] == '-') {
        ++i;
    }
    size_t digits = 0;
    while (i < body.size() && IsDigit(body[i])) {
        ++i;
        ++digits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != body.size()) {
        return kNaN;
    }
    double value = 0;
    return Engine::NumberText::TryParseFloat(body, value) ? value : kNaN;
}

std::string NumberToString(double n) {
    if (std::isnan(n)) {
        return "NaN";
    }
    if (std::isinf(n)) {
        return n > 0 ? "Infinity" : "-Infinity";
    }
    if (n == std::floor(n) && std::fabs(n) < 1e15) {
        return Engine::NumberText::FormatInt(static_cast<int64_t>(n));
    }
    return Engine::NumberText::FormatFloat(n);
}

double ToNumber(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return v.number;
        case Value::Kind::String:
            return StringToNumber(v.text);
        case Value::Kind::Boolean:
            return v.flag ? 1.0 : 0.0;
        case Value::Kind::NodeSet:
            return kNaN;  // no nodes, or the document's empty text
    }
    return kNaN;
}

std::string ToString(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return NumberToString(v.number);
        case Value::Kind::String:
            return v.text;
        case Value::Kind::Boolean:
            return v.flag ? "true" : "false";
        case Value::Kind::NodeSet:
            return {};
    }
    return {};
}

bool ToBoolean(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return v.number != 0 && !std::isnan(v.number);
        case Value::Kind::String:
            return !v.text.empty();
        case Value::Kind::Boolean:
            return v.flag;
        case Value::Kind::NodeSet:
            return v.hasNode;
    }
    return false;
}

bool CompareNumbers(std::string_view op, double a, double b) {
    if (op == "=")
        return a == b;
    if (op == "!=")
        return a != b;
    if (op == "<")
        return a < b;
    if (op == "<=")
        return a <= b;
    if (op == ">")
        return a > b;
    return a >= b;
}

bool Compare(std::string_view op, const Value& a, const Value& b) {
    bool equality = op == "=" || op == "!=";
    if (a.kind == Value::Kind::NodeSet || b.kind == Value::Kind::NodeSet) {
        const Value& set = a.kind == Value::Kind::NodeSet ? a : b;
        const Value& other = a.kind == Value::Kind::NodeSet ? b : a;
        bool setFirst = a.kind == Value::Kind::NodeSet;
        if (equality && other.kind == Value::Kind::Boolean) {
            return CompareNumbers(op, ToBoolean(set) ? 1 : 0, other.flag ? 1 : 0);
        }
        if (!set.hasNode) {
            return false;
        }
        // The one node's string value is empty.
        Value node = Value::Str(std::string());
        if (other.kind == Value::Kind::NodeSet) {
            // Two empty texts: equal, and no numbers to order.
            return other.hasNode && op == "=";
        }
        return setFirst ? Compare(op, node, other) : Compare(op, other, node);
    }
    if (equality) {
        if (a.kind == Value::Kind::Boolean || b.kind == Value::Kind::Boolean) {
            return CompareNumbers(op, ToBoolean(a) ? 1 : 0, ToBoolean(b) ? 1 : 0);
        }
        if (a.kind == Value::Kind::Number || b.kind == Value::Kind::Number) {
            return CompareNumbers(op, ToNumber(a), ToNumber(b));
        }
        return (ToString(a) == ToString(b)) == (op == "=");
    }
    return CompareNumbers(op, ToNumber(a), ToNumber(b));
}

double XPathRound(double n) {
    if (std::isnan(n) || std::isinf(n) || n == 0) {
        return n;
    }
    double r = std::floor(n + 0.5);
    // Values in [-0.5, 0) round to negative zero.
    return r == 0 && n < 0 ? -0.0 : r;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool ParseAll(Value& out) {
        if (!Expr(out)) {
            return false;
        }
        return Peek().kind == TokenKind::End;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    const Token& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool PeekOperator(std::string_view op) const {
        return Peek().kind == TokenKind::Operator && Peek().text == op;
    }

    // Counts one level of nesting for as long as it lives; past the limit the parse fails.
    class Nesting {
    public:
        explicit Nesting(int32_t& depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool TooDeep() const { return depth_ > kMaxNesting; }

    private:
        int32_t& depth_;
    };

    bool Expr(Value& out) {
        const Nesting nesting(depth_);
        return !nesting.TooDeep() && Or(out);
    }

    bool Or(Value& out) {
        if (!And(out))
            return false;
        while (PeekOperator("or")) {
            Next();
            Value rhs;
            if (!And(rhs))
                return false;
            out = Value::Bool(ToBoolean(out) || ToBoolean(rhs));
        }
        return true;
    }

    bool And(Value& out) {
        if (!Equality(out))
            return false;
        while (PeekOperator("and")) {
            Next();
            Value rhs;
            if (!Equality(rhs))
                return false;
            out = Value::Bool(ToBoolean(out) && ToBoolean(rhs));
        }
        return true;
    }

    bool Equality(Value& out) {
        if (!Relational(out))
            return false;
        while (PeekOperator("=") || PeekOperator("!=")) {
            std::string_view op = Next().text;
            Value rhs;
            if (!Relational(rhs))
                return false;
            out = Value::Bool(Compare(op, out, rhs));
        }
        return true;
    }

    bool Relational(Value& out) {
        if (!Additive(out))
            return false;
        while (PeekOperator("<") || PeekOperator("<=") || PeekOperator(">") || PeekOperator(">=")) {
            std::string_view op = Next().text;
            Value rhs;
            if (!Additive(rhs))
                return false;
            out = Value::Bool(Compare(op, out, rhs));
        }
        return true;
    }

    bool Additive(Value& out) {
        if (!Multiplicative(out))
            return false;
        while (PeekOperator("+") || PeekOperator("-")) {
            bool plus = Next().text == "+";
            Value rhs;
            if (!Multiplicative(rhs))
                return false;
            double a = ToNumber(out);
            double b = ToNumber(rhs);
            out = Value::Num(plus ? a + b : a - b);
        }
        return true;
    }

    bool Multiplicative(Value& out) {
        if (!Unary(out))
            return false;
        while (PeekOperator("*") || PeekOperator("div") || PeekOperator("mod")) {
            std::string_view op = Next().text;
            Value rhs;
            if (!Unary(rhs))
                return false;
            double a = ToNumber(out);
            double b = ToNumber(rhs);
            out = Value::Num(op == "*" ? a * b : op == "div" ? a / b : std::fmod(a, b));
        }
        return true;
    }

    bool Unary(Value& out) {
        if (PeekOperator("-")) {
            Next();
            const Nesting nesting(depth_);
            if (nesting.TooDeep() || !Unary(out))
                return false;
            out = Value::Num(-ToNumber(out));
            return true;
        }
        return Union(out);
    }

    bool Union(Value& out) {
        if (!PathOrPrimary(out))
            return false;
        while (PeekOperator("|")) {
            Next();
            Value rhs;
            if (!PathOrPrimary(rhs))
                return false;
            if (out.kind != Value::Kind::NodeSet || rhs.kind != Value::Kind::NodeSet) {
                return false;
            }
            out = Value::Nodes(out.hasNode || rhs.hasNode);
        }
        return true;
    }

    static bool IsNodeType(std::string_view name) {
        return name == "node" || name == "text" || name == "comment" ||
               name == "processing-instruction";
    }

    bool PathOrPrimary(Value& out) {
        const Token& token = Peek();
        switch (token.kind) {
            case TokenKind::Number:
                out = Value::Num(Next().number);
                return Predicates(out);
            case TokenKind::Literal:
                out = Value::Str(std::string(Next().text));
                return Predicates(out);
            case TokenKind::LeftParen: {
                Next();
                if (!Expr(out) || Next().kind != TokenKind::RightParen)
                    return false;
                return Predicates(out);
            }
            case TokenKind::Name:
                if (tokens_[pos_ + 1].kind == TokenKind::LeftParen && !IsNodeType(token.text)) {
                    return Function(out);
                }
                return Step(out);
            case TokenKind::Star:
            case TokenKind::At:
            case TokenKind::Dot:
            case TokenKind::DotDot:
                return Step(out);
            default:
                return false;  // variable references, stray operators and the end
        }
    }

    // One location step from the document node: only "." (or self::node()) selects it.
    bool Step(Value& out) {
        const Token& first = Next();
        if (first.kind == TokenKind::Dot) {
            out = Value::Nodes(true);
            return Predicates(out);
        }
        if (first.kind == TokenKind::DotDot) {
            out = Value::Nodes(false);
            return Predicates(out);
        }
        bool selfAxis = false;
        const Token* test = &first;
        if (first.kind == TokenKind::At) {
            test = &Next();
        } else if (first.kind == TokenKind::Name && Peek().kind == TokenKind::DoubleColon) {
            selfAxis = first.text == "self" || first.text == "descendant-or-self" ||
                       first.text == "ancestor-or-self";
            Next();
            test = &Next();
        }
        bool documentMatches = false;
        if (test->kind == TokenKind::Star) {
            documentMatches = false;
        } else if (test->kind == TokenKind::Name) {
            if (IsNodeType(test->text) && Peek().kind == TokenKind::LeftParen) {
                Next();
                if (Peek().kind == TokenKind::Literal && test->text == "processing-instruction") {
                    Next();
                }
                if (Next().kind != TokenKind::RightParen)
                    return false;
                documentMatches = test->text == "node";
            }
        } else {
            return false;
        }
        out = Value::Nodes(selfAxis && documentMatches);
        return Predicates(out);
    }

    // Predicates on the document node keep it when true (a number tests position 1).
    bool Predicates(Value& out) {
        while (Peek().kind == TokenKind::LeftBracket) {
            Next();
            Value predicate;
            if (!Expr(predicate) || Next().kind != TokenKind::RightBracket)
                return false;
            if (out.kind != Value::Kind::NodeSet)
                return false;
            bool keep = predicate.kind == Value::Kind::Number ? predicate.number == 1
                                                              : ToBoolean(predicate);
            out.hasNode = out.hasNode && keep;
        }
        return true;
    }

    bool Function(Value& out) {
        std::string_view name = Next().text;
        Next();  // "("
        std::vector<Value> args;
        if (Peek().kind != TokenKind::RightParen) {
            while (true) {
                Value arg;
                if (!Expr(arg))
                    return false;
                args.push_back(std::move(arg));
                if (Peek().kind == TokenKind::Comma) {
                    Next();
                    continue;
                }
                break;
            }
        }
        if (Next().kind != TokenKind::RightParen)
            return false;
        const size_t n = args.size();
        // The context is the document node: its string value is empty.
        const Value context = Value::Nodes(true);
        const Value& first = n > 0 ? args[0] : context;
        if (name == "number" && n <= 1) {
            out = Value::Num(ToNumber(first));
        } else if (name == "string" && n <= 1) {
            out = Value::Str(ToString(first));
        } else if (name == "boolean" && n == 1) {
            out = Value::Bool(ToBoolean(first));
        } else if (name == "not" && n == 1) {
            out = Value::Bool(!ToBoolean(first));
        } else if ((name == "true" || name == "false") && n == 0) {
            out = Value::Bool(name == "true");
        } else if (name == "floor" && n == 1) {
            out = Value::Num(std::floor(ToNumber(first)));
        } else if (name == "ceiling" && n == 1) {
            out = Value::Num(std::ceil(ToNumber(first)));
        } else if (name == "round" && n == 1) {
            out = Value::Num(XPathRound(ToNumber(first)));
        } else if (name == "string-length" && n <= 1) {
            out = Value::Num(static_cast<double>(ToString(first).size()));
        } else if (name == "concat" && n >= 2) {
            std::string joined;
            for (const Value& arg : args)
                joined += ToString(arg);
            out = Value::Str(std::move(joined));
        } else if ((name == "sum" || name == "count") && n == 1) {
            if (first.kind != Value::Kind::NodeSet)
                return false;
            // The document node's value is empty text, which sums as NaN.
            out =
                Value::Num(name == "count" ? (first.hasNode ? 1 : 0) : (first.hasNode ? kNaN : 0));
        } else if ((name == "position" || name == "last") && n == 0) {
            out = Value::Num(1);
        } else {
            return false;
        }
        return Predicates(out);
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int32_t depth_ = 0;
};

}  // namespace

bool EvaluateXPathNumber(std::string_view expression, double& result) {
    std::vector<Token> tokens = Tokenize(expression);
    if (tokens.size() >= 2 && tokens[tokens.size() - 2].kind == TokenKind::Invalid) {
        return false;
    }
    Parser parser(std::move(tokens));
    Value value;
    if (!parser.ParseAll(value)) {
        return false;
    }
    result = ToNumber(value);
    return true;
}

}  // namespace Vela::detail
