/*
 * Builds an error text from parts that arrive while the exception travels outwards; each change
 * composes it anew, so what() only hands out a finished string.
 */
#include "level/JsonFieldError.h"

#include <utility>

JsonFieldError::JsonFieldError(std::string field, std::string reason)
    : std::runtime_error(reason), field_(std::move(field)), reason_(std::move(reason)) {
    Compose();
}

void JsonFieldError::Enclose(const std::string& step) {
    // Inner records report first: "blocks[1]", then "movables[0]", gives "movables[0].blocks[1]".
    path_ = path_.empty() ? step : step + "." + path_;
    Compose();
}

void JsonFieldError::SetRecord(std::string record) {
    record_ = std::move(record);
    Compose();
}

void JsonFieldError::Compose() {
    message_.clear();
    if (!record_.empty()) message_ += record_ + ": ";
    if (!field_.empty()) message_ += "field \"" + field_ + "\": ";
    message_ += reason_;
    if (!path_.empty()) message_ += " (at " + path_ + ")";
}
