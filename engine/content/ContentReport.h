#pragma once
// Problems found while reading content, each naming where it is.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

/// One problem: the file, the object in it, the field path and what is wrong.
struct ContentProblem {
    std::string file;     ///< content-relative path, e.g. "scenes/Classroom.json"
    std::string object;   ///< e.g. "object 'Door' (id 7)"; empty for file-level problems
    std::string field;    ///< field path, e.g. "actions[2].endings[0].skipAction"; may be empty
    std::string message;  ///< what is wrong
    /// `file: object 'Door' (id 7), field 'openSound': message`
    std::string ToString() const;
};

class ContentReport {
public:
    void Add(std::string file, std::string object, std::string field, std::string message);
    void Add(ContentProblem problem);
    /// Adds every problem of `other` after this report's.
    void Append(const ContentReport& other);

    bool Empty() const { return problems_.empty(); }
    size_t Count() const { return problems_.size(); }
    const std::vector<ContentProblem>& Problems() const { return problems_; }
    /// One line per problem.
    std::string ToString() const;
    /// True when some problem's line contains `fragment` (for tests and tools).
    bool Contains(std::string_view fragment) const;
    /// Logs every problem as an error.
    void LogErrors() const;
    /// Appends every problem to `to`, or logs them as errors when it is nullptr.
    void HandTo(ContentReport* to) const;

    /// The field paths the problems name, for a reader that checks further what the field reader
    /// let through and must not report a field twice.
    std::unordered_set<std::string> Fields() const;
    /// Gives the problems inside list `list` an object of their own, as a file of entries reads
    /// best: a problem at field "buttons[3].keys[1]" moves to object `label(3)`, field "keys[1]".
    /// Returns the indices of the entries that have a problem.
    std::set<size_t> NameEntries(std::string_view list,
                                 const std::function<std::string(size_t)>& label);
    /// The same for a record that is the file's one object: a problem at field "layers.40"
    /// moves to object `object`, field "40".
    void NameRecord(std::string_view record, const std::string& object);
    void Clear() { problems_.clear(); }

private:
    std::vector<ContentProblem> problems_;
};

}  // namespace Engine
