#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How the opened window should show; the desktop opener on Linux has no use for it.
enum class ShowCommand : int {
    ShowNormal = 1,
    Restore = 9,
};

// Opens a file or a web address with the program the desktop associates with it, as the Windows
// shell does. Verb "open" or the empty verb (the file's default action); any other verb is refused.
// True when the opener could be started; what it does with the target is not reported.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    virtual bool ShellExecute(const std::string& verb, const std::string& file, ShowCommand show) = 0;
};

// Starts the desktop's opener (xdg-open) with the target as its one argument. A relative file name
// (backslashes allowed) is taken from the current directory and handed on as an absolute path, so
// no argument can pass for an option of the opener; a web address goes as it is.
class XdgShellOpener final : public ShellOpener {
public:
    // Starts program with its arguments; false when it could not be started.
    using Spawner =
        std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

    explicit XdgShellOpener(std::string program = "xdg-open", Spawner spawner = {});

    bool ShellExecute(const std::string& verb, const std::string& file, ShowCommand show) override;

private:
    std::string program;
    Spawner spawner;
};

// The opener that the program uses; an XdgShellOpener until another is installed.
std::shared_ptr<ShellOpener> GetShellOpener();
// Installs an opener (the Qt front end's, a test's fake); nullptr brings back the XdgShellOpener.
// Returns the one that was in place.
std::shared_ptr<ShellOpener> SetShellOpener(std::shared_ptr<ShellOpener> opener);

} // namespace platform
