#pragma once
// Filter expressions of the client datasets, parsed once into a tree:
//   Campo=valor, Campo<>valor, <, <=, >, >=, Campo like '%x%', Campo is [not] null,
//   Campo [not] in (1, 2), and/or/not, parentheses, quoted texts, numbers,
//   TRUE/FALSE, Upper(), Lower(), Trim(). A text compared with "=" that ends
//   in "*" matches by prefix.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace talvane::data {

class FilterExpression {
public:
    using Resolver = std::function<int(const QString& fieldName)>;   // -1: unknown
    using Getter = std::function<QVariant(int fieldIndex)>;

    // Throws DatabaseError with a clear message on a syntax error or unknown field.
    static std::unique_ptr<FilterExpression> parse(const QString& text, const Resolver& resolve);
    ~FilterExpression();

    bool matches(const Getter& get, bool caseInsensitive) const;

    struct Node;
private:
    explicit FilterExpression(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

// SQL LIKE pattern matching with % and _ (and * and ? as their aliases).
bool likeMatch(const QString& text, const QString& pattern, bool caseInsensitive);

} // namespace talvane::data
