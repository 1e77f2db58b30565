/*
 * Parses a catalogue's plural expression into a tree of TNode values and evaluates that tree for a
 * count. TParser reads the text once by recursive descent and refuses the whole expression on any
 * error, trailing text or nesting that goes too deep. Evaluate walks the tree with unsigned 64-bit
 * arithmetic. TPluralRule owns the root, and its special members are defined here, where TNode is
 * complete, since unique_ptr needs the full type to destroy it.
 */
#include "language/plural_forms.h"

#include <cctype>
#include <string>

namespace tarvelo {

// A node of the expression: a number, n, a unary !, a binary operator or the ternary ?:.
struct TPluralRule::TNode {
  // Number uses value; Not uses a; Binary uses op, a and b; Choice is a ? b : c.
  enum class Kind { Number, N, Not, Binary, Choice } kind = Kind::Number;
  std::string op;
  std::uint64_t value = 0;
  std::unique_ptr<TNode> a, b, c;
};

namespace {

using TNode = TPluralRule::TNode;

// Recursive descent over gettext's C subset, by precedence: ?: || && ==,!= <,>,<=,>= +,- *,/,% ! atoms.
// The depth is bounded: a catalogue comes from a file.
class TParser {
 public:
  explicit TParser(std::string_view text) : text_(text) {}

  std::unique_ptr<TNode> Whole() {
    std::unique_ptr<TNode> node = Choice();
    Skip();
    // Any trailing text, a ';' included, fails the whole parse.
    if (!node || at_ != text_.size()) return nullptr;
    return node;
  }

 private:
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the start of "<=", nor "!" the start of "!=".
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!" || token == "="))
      return false;
    at_ += token.size();
    return true;
  }
  static std::unique_ptr<TNode> Binary(std::string op, std::unique_ptr<TNode> a, std::unique_ptr<TNode> b) {
    if (!a || !b) return nullptr;
    auto node = std::make_unique<TNode>();
    node->kind = TNode::Kind::Binary;
    node->op = std::move(op);
    node->a = std::move(a);
    node->b = std::move(b);
    return node;
  }

  std::unique_ptr<TNode> Choice() {
    // Choice and Unary each count one level, and every parenthesis passes through both, so nesting
    // stops after about 31 pairs, and a run of '!' after about 62.
    if (++depth_ > kMaxDepth) return nullptr;
    std::unique_ptr<TNode> condition = Level(0);
    if (condition && Take("?")) {
      auto node = std::make_unique<TNode>();
      node->kind = TNode::Kind::Choice;
      node->a = std::move(condition);
      // Both branches are full Choices, so ?: nests to the right: "a ? 0 : b ? 1 : 2" groups as "a
      // ? 0 : (b ? 1 : 2)".
      node->b = Choice();
      if (!node->b || !Take(":")) return nullptr;
      node->c = Choice();
      if (!node->c) return nullptr;
      --depth_;
      return node;
    }
    --depth_;
    return condition;
  }

  // Left-associative binary levels, loosest first.
  std::unique_ptr<TNode> Level(int level) {
    // Empty strings pad the shorter rows and are skipped below; within a row, the two-character
    // operators come first.
    static const std::string_view kLevels[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    constexpr int kCount = sizeof kLevels / sizeof kLevels[0];
    if (level == kCount) return Unary();
    std::unique_ptr<TNode> left = Level(level + 1);
    for (;;) {
      if (!left) return nullptr;
      bool matched = false;
      for (std::string_view op : kLevels[level]) {
        if (op.empty() || !Take(op)) continue;
        // The loop keeps the result as the next left operand, so "n - 1 - 2" groups as "(n - 1) -
        // 2"; a null right side makes Binary return null, which ends the loop.
        left = Binary(std::string(op), std::move(left), Level(level + 1));
        matched = true;
        break;
      }
      if (!matched) return left;
    }
  }

  std::unique_ptr<TNode> Unary() {
    if (++depth_ > kMaxDepth) return nullptr;
    std::unique_ptr<TNode> node;
    if (Take("!")) {
      node = std::make_unique<TNode>();
      node->kind = TNode::Kind::Not;
      node->a = Unary();
      if (!node->a) return nullptr;
    } else if (Take("(")) {
      node = Choice();
      if (!node || !Take(")")) return nullptr;
    } else if (Take("n")) {
      node = std::make_unique<TNode>();
      node->kind = TNode::Kind::N;
    } else {
      Skip();
      if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return nullptr;
      node = std::make_unique<TNode>();
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        // A value is refused once it passes 1,000,000,000 before another digit, so no literal can
        // overflow 64 bits.
        if (node->value > 1'000'000'000) return nullptr;
        node->value = node->value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
      }
    }
    --depth_;
    return node;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

std::uint64_t Evaluate(const TNode& node, std::uint64_t n) {
  switch (node.kind) {
    case TNode::Kind::Number:
      return node.value;
    case TNode::Kind::N:
      return n;
    case TNode::Kind::Not:
      // Truth values are 1 or 0, as in C.
      return Evaluate(*node.a, n) == 0;
    case TNode::Kind::Choice:
      return Evaluate(*node.a, n) != 0 ? Evaluate(*node.b, n) : Evaluate(*node.c, n);
    case TNode::Kind::Binary:
      break;
  }
  const std::string& op = node.op;
  const std::uint64_t a = Evaluate(*node.a, n);
  // || and && evaluate b only when a leaves the answer open.
  if (op == "||") return a != 0 || Evaluate(*node.b, n) != 0;
  if (op == "&&") return a != 0 && Evaluate(*node.b, n) != 0;
  const std::uint64_t b = Evaluate(*node.b, n);
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  if (op == "+") return a + b;
  // The arithmetic is unsigned: with n = 0, "n - 1" wraps to 2^64 - 1.
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  // A catalogue that divides by zero picks the first form rather than failing.
  if (op == "/") return b == 0 ? 0 : a / b;
  // Only % is left here.
  return b == 0 ? 0 : a % b;
}

}  // namespace

// Form 0 for n = 1, form 1 for every other n.
TPluralRule::TPluralRule() : root_(TParser("n != 1").Whole()) {}
TPluralRule::~TPluralRule() = default;
TPluralRule::TPluralRule(TPluralRule&&) noexcept = default;
TPluralRule& TPluralRule::operator=(TPluralRule&&) noexcept = default;

std::unique_ptr<TPluralRule> TPluralRule::Parse(std::string_view expression) {
  std::unique_ptr<TNode> root = TParser(expression).Whole();
  if (!root) return nullptr;
  // The rule is built with the English default, then given the parsed root.
  auto rule = std::make_unique<TPluralRule>();
  rule->root_ = std::move(root);
  return rule;
}

// For "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2": n = 22 gives 1, n = 12
// gives 2 (12 is neither below 10 nor 20 or more), and n = 1 gives 0.
std::uint64_t TPluralRule::Form(std::uint64_t n) const { return Evaluate(*root_, n); }

}  // namespace tarvelo
