#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/view/components/Component.h"

namespace brackmoor {

/// An announcement that the backend publishes for the title screen.
struct News {
    std::string title;
    std::string text;
    int type = 0;
    double expirationTimeMs = 0;

    /// None unless the record is marked visible. A field that is missing or of the wrong kind stays empty.
    static std::optional<News> fromRecord(const nlohmann::json& record);
};

/// Shows a piece of news on a backing that darkens downwards. Its type decides the title's colour.
class NewsPanel : public Component {
public:
    static constexpr int TYPE_STD = 0;
    static constexpr int TYPE_WARNING = 1;
    static constexpr int TYPE_ALERT = 2;
    static constexpr int TYPE_FIX = 3;

    NewsPanel(const std::string& title, const std::string& text, int type);
};

}  // namespace brackmoor
