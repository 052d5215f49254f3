// Status and Result<T>: how every library function says that it failed, why, and what kind of failure it was.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace zolix {

// What a caller may want to tell apart without reading the text. The message is for the user;
// the kind is for the code that decides what to do next.
enum class ErrorKind {
    None,        // no failure
    NotFound,    // a file, folder or program that is not there
    ReadFailed,  // the system would not let us read, or a read broke off
    WriteFailed, // the system would not let us write (no room, read-only, no rights)
    Damaged,     // the bytes are not what they claim to be (truncated, a size past the end)
    WrongFormat, // the file is of another kind altogether (no catalogue, no picture)
    Empty,       // read whole, but it holds nothing to work on
    Refused,     // a rule forbids it (an unsafe name, a full table, a label a disc cannot hold)
    Cancelled,   // the user asked to stop
    Failed       // anything else; the message says what
};

// Success, or a failure with its kind and one translated sentence naming what and why.
class [[nodiscard]] Status
{
public:
    Status() = default; // success
    Status(ErrorKind kind, QString message)
        : m_kind(kind)
        , m_message(std::move(message))
    {
    }

    static Status success() { return {}; }
    static Status failure(ErrorKind kind, const QString &message) { return {kind, message}; }

    bool ok() const { return m_kind == ErrorKind::None; }
    explicit operator bool() const { return ok(); }
    ErrorKind kind() const { return m_kind; }
    // What went wrong, as the user reads it; empty on success.
    const QString &message() const { return m_message; }

private:
    ErrorKind m_kind = ErrorKind::None;
    QString m_message;
};

// A value, or the Status that says why there is none.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    // A failure; a successful Status without a value is a programming error and reads as Failed.
    Result(Status status)
        : m_status(status.ok() ? Status(ErrorKind::Failed, QString()) : std::move(status))
    {
    }
    Result(ErrorKind kind, const QString &message)
        : m_status(kind == ErrorKind::None ? ErrorKind::Failed : kind, message)
    {
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    ErrorKind kind() const { return m_status.kind(); }
    const QString &message() const { return m_status.message(); }
    const Status &status() const { return m_status; }

    // Only when ok().
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }

    // The value, or fallback when there is none.
    T valueOr(T fallback) const & { return m_value ? *m_value : std::move(fallback); }

private:
    std::optional<T> m_value;
    Status m_status;
};

// The cause of a failed system call (an errno value) in words a user understands, translated.
QString systemCause(int error);

} // namespace zolix
