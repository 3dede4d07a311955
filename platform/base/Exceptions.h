#pragma once

#include <QString>
#include <exception>

namespace platform {

// Errors that end the handler that raised them and reach the application's error box.
// The message is the French text the user sees.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a valid whole number where one was required.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A file that could not be opened for reading.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A file that could not be created or written.
class EFCreateError : public Exception {
    using Exception::Exception;
};

// A settings or journal file that could not be written.
class EIniFileException : public Exception {
    using Exception::Exception;
};

// A list row whose name holds bytes that are not valid UTF-8: its text could
// name another entry, so no command may act on it.
class EUnreadableName : public Exception {
    using Exception::Exception;
};

// A row of a list that does not exist.
class EListError : public Exception {
    using Exception::Exception;
};

} // namespace platform
