#pragma once

#include <stdexcept>
#include <string>

// A value of the level file that does not fit its record. It remembers where it sits
// (the record, the path of nested records, the field) so that the loader can report
// `level 3: field "direction": unknown name "upLeft" (at movables[0].blocks[1])`.
class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(std::string field, std::string reason);

    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }
    // The nested records between the top record and the field, e.g. "movables[0].blocks[1]".
    const std::string& Path() const { return path_; }
    // The top record the field belongs to, e.g. "level 3"; empty when none.
    const std::string& Record() const { return record_; }

    // An enclosing record adds its step ("blocks[1]") in front of the path.
    void Enclose(const std::string& step);
    void SetRecord(std::string record);

    const char* what() const noexcept override { return message_.c_str(); }

private:
    void Compose();

    std::string field_;
    std::string reason_;
    std::string path_;
    std::string record_;
    std::string message_;
};
