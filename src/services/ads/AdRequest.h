#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quillmoor::Ads {

// What an ad load asks for: its extras, names to text values, in the order added.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // "key=value" per extra, separated by spaces: how the trace shows a request.
    std::string Describe() const {
        std::string out;
        for (const auto& [key, value] : extras) {
            if (!out.empty()) out += " ";
            out += key + "=" + value;
        }
        return out;
    }
};

}  // namespace Quillmoor::Ads
