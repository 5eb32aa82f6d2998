#pragma once
// The search string matched the plain way, for comparison with the indexed search: every
// character boundary is tried in turn and each pattern character compared by its forms.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "views/search_match.h"

namespace kelm::test {

class ReferencePattern {
public:
    ReferencePattern(std::string_view pattern, MatchOptions options);
    ~ReferencePattern();

    // The first match starting at a boundary at or after from and before startLimit.
    std::optional<MatchSpan> find(std::string_view text, std::size_t from,
                                  std::size_t startLimit) const;
    // The matches starting before startLimit, each search continuing behind the one before.
    int count(std::string_view text, std::size_t startLimit) const;

private:
    struct Units;
    std::unique_ptr<Units> m_units;
};

}  // namespace kelm::test
