#pragma once

#include <QByteArray>

#include <cstddef>

// The bytes of a literal, NUL bytes inside it included, the final one not.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}
