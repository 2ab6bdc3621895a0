#pragma once
// The engine log: severities, a level filter for standard error, and capture hooks for tests.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogSeverity : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// One logged message as sinks receive it.
struct LogRecord {
    LogSeverity severity = LogSeverity::Info;
    std::string message;
    std::string contextName;  ///< name of the context object, empty when none
};

/// A sink is called for every message at or above no particular level (sinks filter themselves).
using LogSink = std::function<void(const LogRecord&)>;

class Log {
public:
    static void Write(LogSeverity severity, std::string_view message,
                      const Object* context = nullptr);
    static void Debug(std::string_view message, const Object* context = nullptr) {
        Write(LogSeverity::Debug, message, context);
    }
    static void Info(std::string_view message, const Object* context = nullptr) {
        Write(LogSeverity::Info, message, context);
    }
    static void Warning(std::string_view message, const Object* context = nullptr) {
        Write(LogSeverity::Warning, message, context);
    }
    static void Error(std::string_view message, const Object* context = nullptr) {
        Write(LogSeverity::Error, message, context);
    }

    /// Whether a message at `severity` would reach anything (a sink, or standard error): callers
    /// can skip composing a message nobody reads.
    static bool Heard(LogSeverity severity);

    /// Messages below this level are not written to standard error (sinks still see them).
    static void SetStderrLevel(LogSeverity level);
    static LogSeverity StderrLevel();
    /// Parses "debug", "info", "warning", "error" or "off"; false when the text is none of them.
    static bool ParseSeverity(std::string_view text, LogSeverity& out);

    /// Adds a sink; returns a token for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int token);
};

/// Collects every message logged while it lives, and keeps them off standard error unless
/// asked. Tests assert on `records`.
class LogCapture {
public:
    explicit LogCapture(bool alsoStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records;

    /// True when some message at `severity` contains `fragment`.
    bool Contains(LogSeverity severity, std::string_view fragment) const;
    /// Number of messages at `severity`.
    size_t Count(LogSeverity severity) const;
    void Clear() { records.clear(); }

private:
    int token_ = -1;
    LogSeverity previousLevel_;
};

}  // namespace Engine
