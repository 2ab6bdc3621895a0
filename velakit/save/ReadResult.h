#pragma once
// What a decoder gives back: the record, or none with a message naming what was wrong and where.

#include <optional>
#include <string>
#include <utility>

namespace Vela {

template <class T>
class ReadResult {
public:
    ReadResult(T value) : value_(std::move(value)) {}
    static ReadResult Fail(std::string error) {
        ReadResult result;
        result.error_ = std::move(error);
        return result;
    }

    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    /// Empty when a value was read.
    const std::string& Error() const { return error_; }
    std::optional<T>& Optional() { return value_; }

private:
    ReadResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace Vela
