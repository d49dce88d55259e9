/*
 * Compiles a filter text into a tree once and evaluates that tree against rows through a getter.
 * Lexer cuts the text into tokens, Parser builds Nodes by recursive descent and resolves field
 * names to indexes, and matches then walks the tree with evalBool and evalValue, which call each
 * other. Syntax errors and unknown fields raise DatabaseError during parsing. Logic is two-valued:
 * a comparison that meets a null value is simply false, so no third "unknown" state travels up the
 * tree.
 */
#include "core/data/filterexpr.h"
#include "core/data/textoportugues.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/format/brformat.h"

#include <vector>

namespace talvane::data {

// One node of the parsed filter. Kids are ordered: Compare and Like hold the left side and then
// the right, In holds the tested value followed by its candidates, and Not, IsNull and Func hold
// one kid. The flag negate is set only for Like, In and IsNull; a prefix "not" becomes a Not node
// instead.
struct FilterExpression::Node {
    enum Kind { Field, Literal, Null, Compare, Like, IsNull, In, And, Or, Not, Func } kind;
    QString op;                      // compare operator or function name
    int field = -1;
    QVariant literal;
    bool negate = false;
    std::vector<std::unique_ptr<Node>> kids;
};

using Node = FilterExpression::Node;

namespace {

// Quotes and brackets are already removed from text. Keywords have no type of their own: they
// arrive as Ident, and the parser tells them apart by their spelling.
struct Token {
    enum Type { Ident, String, Number, Op, LParen, RParen, Comma, End } type;
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}
    std::vector<Token> run() {
        std::vector<Token> out;
        int i = 0;
        const int n = int(s_.size());
        while (i < n) {
            const QChar c = s_[i];
            if (c.isSpace()) { ++i; continue; }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                QString v;
                int j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (s_[j] == c) {
                        // A doubled quote stands for one quote inside the text: 'D''Avila' gives
                        // D'Avila. The other kind of quote needs no doubling, since only the
                        // opening character is compared.
                        if (j + 1 < n && s_[j + 1] == c) { v += c; j += 2; continue; }
                        closed = true;
                        break;
                    }
                    v += s_[j++];
                }
                if (!closed) throw DatabaseError(QStringLiteral("Filtro inválido: texto sem aspas de fechamento em \"%1\".").arg(s_));
                out.push_back({Token::String, v});
                i = j + 1;
                continue;
            }
            // A minus belongs to the number only where an operand may begin. In "a > -5" it
            // follows an operator and gives the number -5; in "a -5" it follows a name and ends in
            // the invalid-character error below, as there is no arithmetic.
            if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && s_[i + 1].isDigit() && lastIsOperator(out))) {
                int j = i + 1;
                while (j < n && (s_[j].isDigit() || s_[j] == QLatin1Char('.'))) ++j;
                out.push_back({Token::Number, s_.mid(i, j - i)});
                i = j;
                continue;
            }
            if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('[')) {
                if (c == QLatin1Char('[')) {
                    // Brackets allow names the plain form cannot hold, such as [Data Venda] with
                    // its space.
                    const int close = int(s_.indexOf(QLatin1Char(']'), i));
                    if (close < 0) throw DatabaseError(QStringLiteral("Filtro inválido: \"%1\".").arg(s_));
                    out.push_back({Token::Ident, s_.mid(i + 1, close - i - 1)});
                    i = close + 1;
                    continue;
                }
                // A dot is part of the name, so "t.campo" stays one token and reaches the resolver
                // whole.
                int j = i + 1;
                while (j < n && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_') || s_[j] == QLatin1Char('.'))) ++j;
                out.push_back({Token::Ident, s_.mid(i, j - i)});
                i = j;
                continue;
            }
            if (c == QLatin1Char('(')) { out.push_back({Token::LParen, QStringLiteral("(")}); ++i; continue; }
            if (c == QLatin1Char(')')) { out.push_back({Token::RParen, QStringLiteral(")")}); ++i; continue; }
            if (c == QLatin1Char(',')) { out.push_back({Token::Comma, QStringLiteral(",")}); ++i; continue; }
            // Two-character operators must be tried before the single ones, or "<=" would split
            // into "<" and "=".
            const QString two = s_.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("!=")) {
                out.push_back({Token::Op, two == QLatin1String("!=") ? QStringLiteral("<>") : two});
                i += 2;
                continue;
            }
            if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
                out.push_back({Token::Op, QString(c)});
                ++i;
                continue;
            }
            throw DatabaseError(QStringLiteral("Filtro inválido: caractere '%1' em \"%2\".").arg(c).arg(s_));
        }
        // The End token closes the list so that peek has something to look at after the last real
        // token. Wherever the parser takes it, fail follows at once, so reading never moves past
        // it.
        out.push_back({Token::End, QString()});
        return out;
    }

private:
    // True where an operand is expected next: at the start, or after an operator, an opening
    // parenthesis, a comma or one of the keywords below.
    static bool lastIsOperator(const std::vector<Token>& t) {
        return t.empty() || t.back().type == Token::Op || t.back().type == Token::LParen || t.back().type == Token::Comma ||
               (t.back().type == Token::Ident && isKeyword(t.back().text));
    }
    static bool isKeyword(const QString& s) {
        const QString l = s.toLower();
        return l == QLatin1String("and") || l == QLatin1String("or") || l == QLatin1String("not") ||
               l == QLatin1String("like") || l == QLatin1String("in");
    }
    // Held by reference, so the text must outlive the lexer.
    const QString& s_;
};

// One method per precedence level, loosest first: or, and, not, comparison, operand. "a or b and
// c" therefore groups as a or (b and c). Each method leaves the position just after what it has
// consumed.
class Parser {
public:
    Parser(std::vector<Token> t, const QString& text, const FilterExpression::Resolver& r)
        : t_(std::move(t)), text_(text), resolve_(r) {}

    std::unique_ptr<Node> parseAll() {
        auto n = parseOr();
        // A complete condition followed by more tokens is an error, as in "a = 1 b".
        if (peek().type != Token::End) fail();
        return n;
    }

private:
    const Token& peek() const { return t_[pos_]; }
    Token take() { return t_[pos_++]; }
    // Keywords match in either case and only as Ident, so a quoted 'and' remains plain data.
    bool isWord(const char* w) const { return peek().type == Token::Ident && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    [[noreturn]] void fail() const {
        throw DatabaseError(QStringLiteral("Filtro inválido: \"%1\".").arg(text_));
    }

    std::unique_ptr<Node> make(Node::Kind k) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        return n;
    }

    // Repeated operators group to the left: "a or b or c" becomes (a or b) or c. parseAnd does the
    // same.
    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (isWord("or")) {
            take();
            auto n = make(Node::Or);
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseAnd());
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (isWord("and")) {
            take();
            auto n = make(Node::And);
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseNot());
            left = std::move(n);
        }
        return left;
    }
    // Calling itself allows "not not a". As the operand is a whole comparison, "not a = 1" negates
    // the comparison and not the field.
    std::unique_ptr<Node> parseNot() {
        if (isWord("not")) {
            take();
            auto n = make(Node::Not);
            n->kids.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    std::unique_ptr<Node> parseCompare() {
        if (peek().type == Token::LParen) {
            // A parenthesised condition or a parenthesised operand.
            const size_t save = pos_;
            take();
            auto inner = parseOr();
            if (peek().type != Token::RParen) fail();
            take();
            // The token after the closing parenthesis decides. In "(a = 1) and b" the group was a
            // condition and is returned; in "(a) = 1" it was the left side of a comparison.
            if (peek().type != Token::Op && !isWord("like") && !isWord("is") && !isWord("in") && !isWord("not")) return inner;
            // Goes back to the opening parenthesis so that parseOperand can read the group again
            // as an operand; the first tree is discarded.
            pos_ = save;
        }
        auto left = parseOperand();
        // Comparisons do not chain: after "a = b" a second "=" is not consumed here and ends as a
        // syntax error.
        if (peek().type == Token::Op) {
            auto n = make(Node::Compare);
            n->op = take().text;
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseOperand());
            return n;
        }
        bool negate = false;
        // This is the infix form, as in "a not like 'x%'". Only like or in may follow it; anything
        // else fails below.
        if (isWord("not")) { take(); negate = true; }
        if (isWord("like")) {
            take();
            auto n = make(Node::Like);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseOperand());
            return n;
        }
        if (isWord("in")) {
            take();
            auto n = make(Node::In);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            if (peek().type != Token::LParen) fail();
            take();
            for (;;) {
                // An operand is read before looking for the closing parenthesis, so an empty list,
                // "in ()", is a syntax error.
                n->kids.push_back(parseOperand());
                if (peek().type == Token::Comma) { take(); continue; }
                if (peek().type == Token::RParen) { take(); break; }
                fail();
            }
            return n;
        }
        if (negate) fail();
        if (isWord("is")) {
            take();
            auto n = make(Node::IsNull);
            if (isWord("not")) { take(); n->negate = true; }
            if (!isWord("null")) fail();
            take();
            n->kids.push_back(std::move(left));
            return n;
        }
        // A lone Boolean field or literal is a condition of its own.
        return left;
    }
    // Consumes its first token unconditionally; a token that cannot start an operand, End
    // included, reaches the default branch and throws.
    std::unique_ptr<Node> parseOperand() {
        const Token tk = take();
        switch (tk.type) {
        case Token::String: {
            auto n = make(Node::Literal);
            n->literal = tk.text;
            return n;
        }
        case Token::Number: {
            auto n = make(Node::Literal);
            // The dot decides the type: 10 becomes a 64-bit integer and 10.5 a double.
            n->literal = tk.text.contains(QLatin1Char('.')) ? QVariant(tk.text.toDouble()) : QVariant(tk.text.toLongLong());
            return n;
        }
        case Token::LParen: {
            // Starting again from parseOr lets a whole condition serve as an operand; evalValue
            // later gives its result as a Boolean.
            auto n = parseOr();
            if (take().type != Token::RParen) fail();
            return n;
        }
        case Token::Ident: {
            const QString l = tk.text.toLower();
            if (l == QLatin1String("null")) return make(Node::Null);
            if (l == QLatin1String("true") || l == QLatin1String("false")) {
                auto n = make(Node::Literal);
                n->literal = (l == QLatin1String("true"));
                return n;
            }
            // These words are functions only when a parenthesis follows, so fields with the same
            // names can still be used.
            if ((l == QLatin1String("upper") || l == QLatin1String("lower") || l == QLatin1String("trim")) &&
                peek().type == Token::LParen) {
                take();
                auto n = make(Node::Func);
                n->op = l;
                n->kids.push_back(parseOperand());
                if (take().type != Token::RParen) fail();
                return n;
            }
            // Names are resolved once, at parse time, and the tree keeps only the index. A
            // negative index means the name is unknown.
            const int idx = resolve_(tk.text);
            if (idx < 0) throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(tk.text));
            auto n = make(Node::Field);
            n->field = idx;
            return n;
        }
        default:
            fail();
        }
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    const QString& text_;
    const FilterExpression::Resolver& resolve_;
};

// Bool counts as numeric, which lets a Boolean field be compared with 1 and 0 as well as with true
// and false.
bool isNumeric(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Three-way comparison; `ok` false when either side is null or they don't compare.
int compareValues(const QVariant& a, const QVariant& b, bool ci, bool* ok) {
    *ok = true;
    // The 0 returned here means nothing by itself: callers must check ok before treating it as
    // equality.
    if (a.isNull() || b.isNull()) { *ok = false; return 0; }
    const int ta = a.metaType().id(), tb = b.metaType().id();
    auto cmpd = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (isNumeric(a) && isNumeric(b)) return cmpd(a.toDouble(), b.toDouble());
    // When the text reads as a number the comparison is numeric, so 10 is greater than '9'
    // although it sorts before it as text. Text that is not a number falls through to the later
    // attempts.
    if (isNumeric(a) && tb == QMetaType::QString) {
        double d = 0;
        if (fmt::parseNumber(b.toString(), &d)) return cmpd(a.toDouble(), d);
    }
    if (ta == QMetaType::QString && isNumeric(b)) {
        double d = 0;
        if (fmt::parseNumber(a.toString(), &d)) return cmpd(d, b.toDouble());
    }
    // Brings both sides to a common form: a bare date counts as midnight. A field holding
    // 2024-01-31 thus equals '2024-01-31', while 2024-01-31 10:00 is greater than it.
    auto asDateTime = [](const QVariant& v) -> QDateTime {
        switch (v.metaType().id()) {
        case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QDateTime: return v.toDateTime();
        case QMetaType::QString: {
            const QVariant c = coerceToFieldType(v, FieldType::DateTime);
            return c.toDateTime();
        }
        default: return QDateTime();
        }
    };
    if (ta == QMetaType::QDate || ta == QMetaType::QDateTime || tb == QMetaType::QDate || tb == QMetaType::QDateTime) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        // If either side is no date, nothing is decided here and the comparison goes on towards
        // plain text.
        if (x.isValid() && y.isValid()) return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ta == QMetaType::QTime || tb == QMetaType::QTime) {
        const QTime x = coerceToFieldType(a, FieldType::Time).toTime();
        const QTime y = coerceToFieldType(b, FieldType::Time).toTime();
        if (x.isValid() && y.isValid()) return x < y ? -1 : x > y ? 1 : 0;
    }
    // Last resort. Only the sign of the result matters to the callers. Unlike likeMatch, ignoring
    // case here does not ignore accents.
    return QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Declared ahead because the two evaluators are mutually recursive: conditions need operand
// values, and an operand may itself be a condition.
QVariant evalValue(const Node& n, const FilterExpression::Getter& get, bool ci);
bool evalBool(const Node& n, const FilterExpression::Getter& get, bool ci);

QVariant evalValue(const Node& n, const FilterExpression::Getter& get, bool ci) {
    switch (n.kind) {
    case Node::Field: return get(n.field);
    case Node::Literal: return n.literal;
    case Node::Null: return QVariant();
    case Node::Func: {
        const QVariant v = evalValue(*n.kids[0], get, ci);
        // Null passes through the functions unchanged, so upper(x) on a null field still behaves
        // as null in the enclosing comparison.
        if (v.isNull()) return v;
        if (n.op == QLatin1String("upper")) return v.toString().toUpper();
        if (n.op == QLatin1String("lower")) return v.toString().toLower();
        return v.toString().trimmed();
    }
    default: return QVariant(evalBool(n, get, ci));
    }
}

// Decides a lone operand used as a condition: null is false, text is true when it is not empty,
// and other types use their own conversion to Boolean.
bool truthy(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.metaType().id() == QMetaType::QString) return !v.toString().isEmpty();
    return v.toBool();
}

// With only true and false available, Not turns a failed null comparison into true: for a null x,
// "x = 5" is false and "not x = 5" is true, where SQL would give unknown for both.
bool evalBool(const Node& n, const FilterExpression::Getter& get, bool ci) {
    switch (n.kind) {
    case Node::And: return evalBool(*n.kids[0], get, ci) && evalBool(*n.kids[1], get, ci);
    case Node::Or: return evalBool(*n.kids[0], get, ci) || evalBool(*n.kids[1], get, ci);
    case Node::Not: return !evalBool(*n.kids[0], get, ci);
    case Node::IsNull: {
        const QVariant v = evalValue(*n.kids[0], get, ci);
        // Empty text counts as null for "is null". The "= NULL" form handled under Compare is
        // stricter and accepts only a real null.
        const bool isNull = v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
        return n.negate ? !isNull : isNull;
    }
    case Node::Like: {
        const QVariant v = evalValue(*n.kids[0], get, ci);
        const QVariant p = evalValue(*n.kids[1], get, ci);
        // Tested before negate is applied, so a null value satisfies neither "like" nor "not
        // like".
        if (v.isNull() || p.isNull()) return false;
        const bool m = likeMatch(v.toString(), p.toString(), ci);
        return n.negate ? !m : m;
    }
    case Node::In: {
        const QVariant v = evalValue(*n.kids[0], get, ci);
        bool found = false;
        // Starts at 1 because kid 0 is the tested value. A null value equals no candidate, so it
        // fails "in" but passes "not in".
        for (size_t i = 1; i < n.kids.size() && !found; ++i) {
            bool ok = false;
            // The order matters: compareValues sets ok, so ok may be read only after the call.
            // Without it, a null candidate would look like a match because of the 0 returned.
            found = compareValues(v, evalValue(*n.kids[i], get, ci), ci, &ok) == 0 && ok;
        }
        return n.negate ? !found : found;
    }
    case Node::Compare: {
        const QVariant a = evalValue(*n.kids[0], get, ci);
        const QVariant b = evalValue(*n.kids[1], get, ci);
        // Comparison with NULL: "= NULL" asks for a null value, "<> NULL" for a value.
        if (n.kids[1]->kind == Node::Null || n.kids[0]->kind == Node::Null) {
            // The test above looks for the written word NULL, not for a field that happens to be
            // null. The side that is not the literal is the one examined.
            const QVariant& other = n.kids[1]->kind == Node::Null ? a : b;
            const bool isNull = other.isNull();
            if (n.op == QLatin1String("=")) return isNull;
            if (n.op == QLatin1String("<>")) return !isNull;
            // Ordering operators have no meaning against NULL, so the row does not match.
            return false;
        }
        // Partial match: Campo = 'abc*'.
        if (n.op == QLatin1String("=") && b.metaType().id() == QMetaType::QString && b.toString().endsWith(QLatin1Char('*')) &&
            !a.isNull()) {
            // "Campo = 'abc*'" matches "abcd" and "abc" itself, and '*' alone matches any value
            // that is not null. Only "=" does this: with "<>" the asterisk is an ordinary
            // character. The field is compared as text, so 123 matches '12*'.
            const QString prefix = b.toString().chopped(1);
            return a.toString().startsWith(prefix, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        bool ok = false;
        const int c = compareValues(a, b, ci, &ok);
        // Covers all the operators, "<>" included: a null field does not satisfy "x <> 5".
        if (!ok) return false;
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String(">=")) return c >= 0;
        return false;
    }
    default:
        return truthy(evalValue(n, get, ci));
    }
}

} // namespace

// Matches the whole text, not a part of it. "%" and "*" stand for any run of characters, including
// none, and "_" and "?" for exactly one. There is no escape for them, so they cannot be searched
// for literally.
bool likeMatch(const QString& texto, const QString& padrao, bool ci) {
    // Case-insensitive is as Portuguese reads a text: accents aside too ("joao"
    // finds "João"); the wildcards are left as they are by the fold.
    const QString text = ci ? chaveTexto(texto) : texto;
    const QString pattern = ci ? chaveTexto(padrao) : padrao;
    // Iterative wildcard matching with backtracking on the last "%".
    int t = 0, p = 0, starP = -1, starT = 0;
    const int tn = int(text.size()), pn = int(pattern.size());
    auto same = [](QChar a, QChar b) { return a == b; };
    while (t < tn) {
        if (p < pn && (pattern[p] == QLatin1Char('%') || pattern[p] == QLatin1Char('*'))) {
            // The wildcard first takes no characters; its place and the text position are
            // remembered so that it can take more later.
            starP = p++;
            starT = t;
        } else if (p < pn && (pattern[p] == QLatin1Char('_') || pattern[p] == QLatin1Char('?') || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // On a mismatch the last wildcard takes one more character and matching resumes after
            // it. For "banana" and "%na" the first "na" ends too early, so the scan restarts from
            // position 3 and matches the final "na". Going back to earlier wildcards is
            // unnecessary.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pn && (pattern[p] == QLatin1Char('%') || pattern[p] == QLatin1Char('*'))) ++p;
    // With the text used up, any pattern left beyond trailing wildcards means failure: "ab" does
    // not match "abc". An empty pattern matches only empty text.
    return p == pn;
}

FilterExpression::FilterExpression(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// Defined here, where Node is complete, because destroying the unique_ptr has to delete the whole
// tree.
FilterExpression::~FilterExpression() = default;

// The lexer and parser refer to text and resolve only during this call; the finished tree needs
// neither. Blank text is not an empty filter but a syntax error, so callers must handle that case
// beforehand.
std::unique_ptr<FilterExpression> FilterExpression::parse(const QString& text, const Resolver& resolve) {
    Lexer lx(text);
    Parser p(lx.run(), text, resolve);
    return std::unique_ptr<FilterExpression>(new FilterExpression(p.parseAll()));
}

// Leaves the tree unchanged, so one parsed filter can be applied to row after row with a getter
// that supplies the values of each.
bool FilterExpression::matches(const Getter& get, bool caseInsensitive) const {
    return evalBool(*root_, get, caseInsensitive);
}

} // namespace talvane::data
