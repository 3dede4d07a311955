/*
 * Sets XDG_DATA_HOME to its own temporary folder on construction and puts back the saved value on
 * destruction.
 */
#include "tests/support/PrivateTrash.h"

#include <QFile>

PrivateTrash::PrivateTrash() : m_savedDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

PrivateTrash::~PrivateTrash()
{
    qputenv("XDG_DATA_HOME", m_savedDataHome);
}
