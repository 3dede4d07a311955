#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace platform {

// A regular expression compiled by PCRE2 for UTF-16 text, with the UTF
// option and every Unicode line end (CR, LF, CR LF, VT, FF, NEL, LS, PS)
// counting as a newline. Code units that are not valid UTF-16 never match.
class Regex {
public:
    explicit Regex(const QString& pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    struct Match {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    // The first match in the subject.
    std::optional<Match> match(const QString& subject) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace platform
