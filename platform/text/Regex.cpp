/*
 * Wraps 16-bit PCRE2. The constructor compiles the pattern once, with any-newline handling and
 * tolerance of invalid UTF-16, and creates match data sized for it. match() runs the code over a
 * QString's own UTF-16 units and reports the whole match's start and length. Both PCRE2 objects
 * live in Compiled and are freed together.
 */
#include "platform/text/Regex.h"

#include "platform/base/Exceptions.h"

// Must come before the header so the pcre2_* names resolve to the 16-bit library, matching
// QString's units.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace platform {

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    ~Compiled()
    {
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

namespace {

PCRE2_SPTR units(const QString& text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.utf16());
}

QString errorText(int code)
{
    PCRE2_UCHAR buffer[256];
    // A negative length means there is no message for the code, so the number itself is shown.
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof *buffer);
    return length < 0 ? QString::number(code)
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace

Regex::Regex(const QString& pattern) : m_compiled(std::make_unique<Compiled>())
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // Text read from a damaged UTF-16 file may hold unpaired surrogates: they
    // are simply never matched instead of failing the whole search.
    m_compiled->code =
        pcre2_compile(units(pattern), pattern.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error,
                      &errorOffset, context);
    // Freed before the failure check, so a bad pattern does not leak the context.
    pcre2_compile_context_free(context);
    if (!m_compiled->code)
        throw Exception(QStringLiteral("Expression régulière incorrecte \"%1\" : %2")
                            .arg(pattern, errorText(error)));
    m_compiled->matchData = pcre2_match_data_create_from_pattern(m_compiled->code, nullptr);
}

Regex::~Regex() = default;

std::optional<Regex::Match> Regex::match(const QString& subject) const
{
    const int result = pcre2_match(m_compiled->code, units(subject), subject.size(), 0, 0,
                                   m_compiled->matchData, nullptr);
    // Any negative result, whether no match or a matching error, gives nothing.
    if (result < 0)
        return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_compiled->matchData);
    return Match{static_cast<qsizetype>(ovector[0]),
                 static_cast<qsizetype>(ovector[1] - ovector[0])};
}

} // namespace platform
