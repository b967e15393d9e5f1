#pragma once

#include "platform/services/shell_opener.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Records every shell call and answers with a result the test chooses (true unless told).
class FakeShellOpener final : public ShellOpener {
public:
    struct Call {
        std::string Verb;
        std::string File;
        ShowCommand Show = ShowCommand::ShowNormal;
        bool operator==(const Call&) const = default;
    };

    bool ShellExecute(const std::string& verb, const std::string& file, ShowCommand show) override;

    std::vector<Call> Calls() const;
    void SetResult(bool result);
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Call> calls;
    bool result = true;
};

} // namespace platform
