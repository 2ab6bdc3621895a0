#include "engine/content/ContentReport.h"

#include "engine/core/Log.h"

namespace Engine {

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

}  // namespace Engine
