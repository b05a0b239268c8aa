// The desktop's clipboard for the platform's clipboard interface.
#pragma once

#include "platform/Udklipsholder.h"

class QtUdklipsholder final : public Udklipsholder {
public:
    bool HasText() override;
    std::string GetText() override;
    void Clear() override;
    void SetText(const std::string& text) override;
};
