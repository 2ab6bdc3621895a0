/*
 * Keeps a growing list of content problems and turns it into text, for the log or for a search. A
 * problem may arrive with only a field path; NameEntries and NameRecord rewrite such paths into an
 * object name and a shorter field. Both pass over problems that already have an object, so a name
 * once given is not replaced.
 */
#include "engine/content/ContentReport.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Engine {

// With all parts set the line reads "scenes.json: scene 'Title', field 'file': message"; an empty
// object or field vanishes with its punctuation.
std::string ContentProblem::ToString() const {
    std::string line = file.empty() ? std::string("(no file)") : file;
    line += ':';
    bool first = true;
    if (!object.empty()) {
        line += ' ';
        line += object;
        first = false;
    }
    if (!field.empty()) {
        line += first ? " field '" : ", field '";
        line += field;
        line += '\'';
    }
    // With neither object nor field the line still ends in the colon after the file, so only a
    // space is added.
    line += line.back() == ':' ? " " : ": ";
    line += message;
    return line;
}

void ContentReport::Add(std::string file, std::string object, std::string field,
                        std::string message) {
    problems_.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
}

void ContentReport::Add(ContentProblem problem) {
    problems_.push_back(std::move(problem));
}

// The other report must be a different one: a vector cannot insert a range of its own elements.
void ContentReport::Append(const ContentReport& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

std::string ContentReport::ToString() const {
    std::string text;
    for (const ContentProblem& problem : problems_) {
        text += problem.ToString();
        text += '\n';
    }
    return text;
}

// Searches the formatted line, so a fragment may span file, object, field and message.
bool ContentReport::Contains(std::string_view fragment) const {
    for (const ContentProblem& problem : problems_) {
        if (problem.ToString().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ContentReport::LogErrors() const {
    for (const ContentProblem& problem : problems_) {
        Log::Error(problem.ToString());
    }
}

void ContentReport::HandTo(ContentReport* to) const {
    if (to != nullptr) {
        to->Append(*this);
    } else {
        LogErrors();
    }
}

// Repeats collapse, and a problem without a field adds an empty string.
std::unordered_set<std::string> ContentReport::Fields() const {
    std::unordered_set<std::string> fields;
    for (const ContentProblem& problem : problems_) {
        fields.insert(problem.field);
    }
    return fields;
}

std::set<size_t> ContentReport::NameEntries(std::string_view list,
                                            const std::function<std::string(size_t)>& label) {
    std::set<size_t> entries;
    for (ContentProblem& problem : problems_) {
        const std::string_view field = problem.field;
        if (!problem.object.empty() || field.size() <= list.size() ||
            field.substr(0, list.size()) != list || field[list.size()] != '[') {
            continue;
        }
        // For list "items" and field "items[2].size", close is 7, the index is 2 and rest becomes
        // "size"; "items[2]" leaves an empty field.
        const size_t close = field.find(']', list.size());
        int64_t index = -1;
        if (close == std::string_view::npos ||
            !NumberText::TryParseInt(field.substr(list.size() + 1, close - list.size() - 1),
                                     index) ||
            index < 0) {
            continue;
        }
        std::string_view rest = field.substr(close + 1);
        if (!rest.empty() && rest.front() == '.') {
            rest.remove_prefix(1);
        }
        problem.object = label(static_cast<size_t>(index));
        // rest points into problem.field, so it is copied to a new string before the field is
        // overwritten.
        problem.field = std::string(rest);
        entries.insert(static_cast<size_t>(index));
    }
    return entries;
}

void ContentReport::NameRecord(std::string_view record, const std::string& object) {
    for (ContentProblem& problem : problems_) {
        const std::string_view field = problem.field;
        // The size test asks for at least one character after the dot: with record "player",
        // "player.speed" becomes "speed", while "player" and "player." stay as they are.
        if (problem.object.empty() && field.size() > record.size() + 1 &&
            field.substr(0, record.size()) == record && field[record.size()] == '.') {
            problem.object = object;
            problem.field = std::string(field.substr(record.size() + 1));
        }
    }
}

}  // namespace Engine
