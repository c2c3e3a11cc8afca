#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/TextAsset.h"
#include "level/JsonFieldError.h"

class FileUtils {
public:
    // Parses `text` as JSON and fills a new T through T's from_json. Any failure is a
    // std::runtime_error that starts with `sourceName` (the file's name) and says where
    // and what; nothing is returned then, so a caller's previous value stays as it was.
    template <class T>
    static T LoadJsonFile(const std::string& text, const std::string& sourceName) {
        nlohmann::json root;
        // The catches only add the file's name to the reader's message.
        try {
            root = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(sourceName + ": not valid JSON: " + Reason(e));
        }
        T result{};
        try {
            from_json(root, result);
        } catch (const JsonFieldError& e) {
            throw std::runtime_error(sourceName + ": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(sourceName + ": " + Reason(e));
        }
        return result;
    }

    template <class T>
    static T LoadJsonFile(const TextAsset& asset) {
        return LoadJsonFile<T>(asset.text, asset.name);
    }

private:
    // The library's message without its "[json.exception.parse_error.101] " tag.
    static std::string Reason(const nlohmann::json::exception& e) {
        std::string message = e.what();
        if (!message.empty() && message.front() == '[') {
            const auto end = message.find("] ");
            if (end != std::string::npos) message.erase(0, end + 2);
        }
        return message;
    }
};
