// The clipboard as the core sees it: plain text in and out (UTF-8). The window
// installs the desktop's clipboard at start-up; without it a clipboard of the
// process's own is used, so the core never needs a GUI library.
#pragma once

#include <optional>
#include <string>

class Udklipsholder {
public:
    virtual ~Udklipsholder() = default;
    virtual bool HasText() = 0;
    // The text; empty when there is none.
    virtual std::string GetText() = 0;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A clipboard held in memory: the built-in one, and the stand-in for tests.
class HukommelsesUdklipsholder final : public Udklipsholder {
public:
    std::optional<std::string> Tekst;
    int Ryddet = 0;  // how often it was cleared

    bool HasText() override { return Tekst.has_value(); }
    std::string GetText() override { return Tekst.value_or(std::string()); }
    void Clear() override {
        Tekst.reset();
        ++Ryddet;
    }
    void SetText(const std::string& text) override { Tekst = text; }
};

// The installed clipboard, or the built-in one.
Udklipsholder& AktivUdklipsholder();
// nullptr puts the built-in one back. The caller keeps ownership.
void InstallUdklipsholder(Udklipsholder* udklipsholder);
