/*
 * Sends each message to the registered sinks and, if it passes the level filter, to standard
 * error. One process-wide state holds the filter level, the sinks and the next token, and every
 * function here works on it. A capture is an ordinary sink that also turns standard error off for
 * its lifetime, then puts the earlier level back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {
namespace {

struct SinkEntry {
    int token;
    LogSink sink;
};

struct LogState {
    LogSeverity stderrLevel = LogSeverity::Info;
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
};

// Built on first use, so code that logs from another file's static constructor still finds a ready
// state.
LogState& State() {
    static LogState state;
    return state;
}

const char* SeverityName(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Debug:
            return "debug";
        case LogSeverity::Info:
            return "info";
        case LogSeverity::Warning:
            return "warning";
        case LogSeverity::Error:
            return "error";
        case LogSeverity::Off:
            return "off";
    }
    return "?";
}

}  // namespace

// A single sink makes every severity heard, whatever the standard error level, because sinks are
// not filtered here.
bool Log::Heard(LogSeverity severity) {
    const LogState& state = State();
    return !state.sinks.empty() || (severity >= state.stderrLevel && severity != LogSeverity::Off);
}

void Log::Write(LogSeverity severity, std::string_view message, const Object* context) {
    if (!Heard(severity)) {
        return;
    }
    LogState& state = State();
    // The record owns copies of the text and the name, so a sink may keep a copy of it after the
    // message and the context object are gone.
    LogRecord record{severity, std::string(message), context ? context->name : std::string()};
    // Sinks may add or remove sinks while being called: walk a copy.
    if (!state.sinks.empty()) {
        // A sink removed during the walk still receives this message, and one added gets only
        // later ones.
        std::vector<SinkEntry> sinks = state.sinks;
        for (const SinkEntry& entry : sinks) {
            entry.sink(record);
        }
    }
    if (severity >= state.stderrLevel && severity != LogSeverity::Off) {
        if (record.contextName.empty()) {
            std::fprintf(stderr, "[%s] %s\n", SeverityName(severity), record.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", SeverityName(severity), record.message.c_str(),
                         record.contextName.c_str());
        }
    }
}

void Log::SetStderrLevel(LogSeverity level) {
    State().stderrLevel = level;
}

LogSeverity Log::StderrLevel() {
    return State().stderrLevel;
}

// The match is exact, letter case included, and `out` keeps its value when nothing matches.
bool Log::ParseSeverity(std::string_view text, LogSeverity& out) {
    static constexpr std::pair<std::string_view, LogSeverity> kNames[] = {
        {"debug", LogSeverity::Debug},     {"info", LogSeverity::Info},
        {"warning", LogSeverity::Warning}, {"error", LogSeverity::Error},
        {"off", LogSeverity::Off},
    };
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    // Tokens count up from 1 and are not handed out again after removal, so an old token cannot
    // remove a newer sink.
    int token = state.nextToken++;
    state.sinks.push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

LogCapture::LogCapture(bool alsoStderr) : previousLevel_(Log::StderrLevel()) {
    // The sink holds `this`, so the capture must stay at one address until its destructor removes
    // the sink.
    token_ = Log::AddSink([this](const LogRecord& r) { records.push_back(r); });
    if (!alsoStderr) {
        Log::SetStderrLevel(LogSeverity::Off);
    }
}

// Restores the level seen at construction, overriding any change made meanwhile. Nested captures
// must therefore end in reverse order, or the level left behind is the wrong one.
LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
    Log::SetStderrLevel(previousLevel_);
}

bool LogCapture::Contains(LogSeverity severity, std::string_view fragment) const {
    for (const LogRecord& r : records) {
        if (r.severity == severity && r.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogSeverity severity) const {
    size_t n = 0;
    for (const LogRecord& r : records) {
        n += r.severity == severity ? 1 : 0;
    }
    return n;
}

}  // namespace Engine
