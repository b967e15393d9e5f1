// Every library exports the repository root as its include folder, so the compiler lets any file
// include any header. This test holds the layering instead: it reads the includes of every source
// file and checks each against the table of folders below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder and the folders it sits right on. A folder may include its own files and anything
// below it, however far down.
struct Layer {
    std::string Folder;
    std::vector<std::string> SitsOn;
};

const std::vector<Layer> House = {
    {"platform", {}},                     // the operating system's stand-ins
    {"link", {"platform"}},               // the serial port, bus requests, the sensor device
    {"ui", {"platform"}},                 // the window toolkit model, no Qt
    {"sim", {"link"}},                    // the simulated sensor line
    {"forms", {"ui"}},                    // the window definitions
    {"texts", {"forms"}},                 // the interface texts
    {"layout", {"forms"}},                // the layout routine
    {"app", {"texts", "layout", "link"}}, // the workflow, no Qt
    {"ui/qt", {"ui"}},                    // the Qt front end
    {"program", {"app", "ui/qt"}},        // the entry point, joining the two
};

// Folders outside the layering: they may include anything, and nothing of the house includes them.
const std::set<std::string> UseAnything = {"tools", "tests"};

// Subfolders that belong to their parent's layer.
const std::map<std::string, std::string> PartOf = {{"platform/services", "platform"}};

// Inside a folder: a file (its header and its source) that sits below another, so that it must not
// include that one's header, directly or through the headers it includes. A control and the form
// that holds it are one concept's two halves and stay tied, so they are not here.
struct Beneath {
    std::string Lower;
    std::string Upper;
};

const std::vector<Beneath> FilesBeneath = {
    {"ui/message_loop", "ui/application"}, // what the pieces below reach the application through
    {"ui/message_loop", "ui/form"},
    {"ui/form", "ui/application"},
    {"ui/thread", "ui/application"},
    {"ui/thread", "ui/form"},
    {"ui/timer", "ui/application"},
    {"ui/timer", "ui/form"},
    {"ui/user_input", "ui/application"},
    {"ui/backend", "ui/headless_backend"},         // the interface; the default one is above the forms
    {"app/frm_main", "app/number_change"},         // the window; the number change is one of its parts
    {"app/workflow_state", "app/req_info_thread"}, // the bottom state, below everything of app
    {"app/workflow_state", "app/frm_main"},
};

const fs::path Root = ORVALE_SOURCE_DIR;

bool IsSource(const fs::path& p) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc"};
    return extensions.contains(p.extension().string());
}

// The deepest folder of the table that holds the path (relative to the root, with '/'); empty when
// none does.
std::string FolderOf(const std::string& relative) {
    std::string best;
    auto consider = [&](const std::string& folder) {
        if (relative.starts_with(folder + "/") && folder.size() > best.size())
            best = folder;
    };
    for (const auto& layer : House)
        consider(layer.Folder);
    for (const auto& folder : UseAnything)
        consider(folder);
    for (const auto& [sub, parent] : PartOf)
        consider(sub);
    if (auto it = PartOf.find(best); it != PartOf.end())
        return it->second;
    return best;
}

// The folders a folder may include besides itself: everything below it in the table.
std::set<std::string> Below(const std::string& folder) {
    std::set<std::string> below;
    std::vector<std::string> todo = {folder};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        for (const auto& layer : House) {
            if (layer.Folder != next)
                continue;
            for (const auto& lower : layer.SitsOn)
                if (below.insert(lower).second)
                    todo.push_back(lower);
        }
    }
    return below;
}

bool MayInclude(const std::string& from, const std::string& to) {
    return from == to || UseAnything.contains(from) || Below(from).contains(to);
}

struct Include {
    std::string File; // relative to the root
    int Line = 0;
    std::string Target; // the included file, relative to the root; the name as written when not found
    bool Found = false;
};

std::string Relative(const fs::path& p) {
    return p.lexically_relative(Root).generic_string();
}

// The project files a source file includes: a quoted name is looked up beside the file, then from
// the root; a bracketed one from the root only, and one found in neither place is a system or
// third-party header. A quoted name found nowhere is kept, unfound: it comes through another
// target's include folder, which the table cannot place.
// The opening and the name of an #include line ("\"" or "<"), or nothing for any other line.
// Read by hand: GCC 12 warns inside <regex> in sanitized builds.
std::optional<std::pair<char, std::string>> IncludeDirective(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<'))
        return std::nullopt;
    const char opening = line[i];
    const std::size_t end = line.find(opening == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos || end == i + 1)
        return std::nullopt;
    return std::make_pair(opening, line.substr(i + 1, end - i - 1));
}

std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto directive = IncludeDirective(line);
        if (!directive)
            continue;
        const bool quoted = directive->first == '"';
        const std::string& name = directive->second;
        std::vector<fs::path> candidates;
        if (quoted)
            candidates.push_back(file.parent_path() / name);
        candidates.push_back(Root / name);
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [](const fs::path& p) { return fs::is_regular_file(p); });
        if (found != candidates.end())
            out.push_back({Relative(file), number, Relative(found->lexically_normal()), true});
        else if (quoted)
            out.push_back({Relative(file), number, name, false});
    }
    return out;
}

// Every source file of the repository, skipping hidden folders and build trees at the top.
std::vector<fs::path> SourceFiles() {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(Root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build")))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The rule itself, on pairs whose answer the picture of the house fixes.
TEST(Layering, TableAllowsOnlyDownwardIncludes) {
    struct Case {
        const char* From;
        const char* To;
        bool Allowed;
    };
    for (const Case& c : {
             Case{"app", "app", true},         Case{"app", "link", true},
             Case{"app", "platform", true},    Case{"app", "forms", true},
             Case{"app", "ui/qt", false},      Case{"app", "sim", false},
             Case{"app", "program", false},    Case{"program", "app", true},
             Case{"program", "ui/qt", true},   Case{"program", "platform", true},
             Case{"ui/qt", "ui", true},        Case{"ui/qt", "platform", true},
             Case{"ui/qt", "app", false},      Case{"ui", "ui/qt", false},
             Case{"ui", "forms", false},       Case{"ui", "link", false},
             Case{"link", "ui", false},        Case{"link", "sim", false},
             Case{"sim", "link", true},        Case{"sim", "platform", true},
             Case{"forms", "texts", false},    Case{"texts", "layout", false},
             Case{"layout", "texts", false},   Case{"layout", "ui", true},
             Case{"platform", "link", false},  Case{"tests", "ui/qt", true},
             Case{"tools", "texts", true},     Case{"app", "tests", false},
             Case{"platform", "tools", false},
         })
        EXPECT_EQ(MayInclude(c.From, c.To), c.Allowed) << c.From << " -> " << c.To;
}

TEST(Layering, TableHasNoCircleAndNamesOnlyItsOwnFolders) {
    std::set<std::string> folders;
    for (const auto& layer : House)
        folders.insert(layer.Folder);
    for (const auto& layer : House) {
        for (const auto& lower : layer.SitsOn)
            EXPECT_TRUE(folders.contains(lower)) << layer.Folder << " sits on " << lower;
        EXPECT_FALSE(Below(layer.Folder).contains(layer.Folder)) << layer.Folder;
    }
    EXPECT_EQ(FolderOf("platform/services/ini_file.h"), "platform");
    EXPECT_EQ(FolderOf("ui/qt/qt_backend.h"), "ui/qt");
    EXPECT_EQ(FolderOf("ui/form.h"), "ui");
    EXPECT_EQ(FolderOf("tests/ui_qt/pty_pair.h"), "tests");
}

// The header and the source of a file named without its extension, those that exist.
std::vector<fs::path> FilesOf(const std::string& unit) {
    std::vector<fs::path> files;
    for (const char* extension : {".h", ".cpp"})
        if (fs::path p = Root / (unit + extension); fs::is_regular_file(p))
            files.push_back(p);
    return files;
}

// Every project header the files include, and the headers those include, with the file and line
// through which each was first reached.
std::map<std::string, std::string> ReachedFrom(const std::vector<fs::path>& files) {
    std::map<std::string, std::string> reached;
    std::vector<fs::path> todo = files;
    while (!todo.empty()) {
        const fs::path next = todo.back();
        todo.pop_back();
        for (const Include& include : IncludesOf(next)) {
            if (!include.Found || reached.contains(include.Target))
                continue;
            reached[include.Target] = include.File + ":" + std::to_string(include.Line);
            todo.push_back(Root / include.Target);
        }
    }
    return reached;
}

TEST(Layering, FilesBeneathOthersInTheirFolderDoNotIncludeThem) {
    for (const Beneath& tie : FilesBeneath) {
        const std::vector<fs::path> lower = FilesOf(tie.Lower);
        // A file renamed or gone would leave its row checking nothing.
        if (lower.empty() || !fs::is_regular_file(Root / (tie.Upper + ".h"))) {
            ADD_FAILURE() << tie.Lower << " or " << tie.Upper << ".h is not in the tree";
            continue;
        }
        const auto reached = ReachedFrom(lower);
        if (auto it = reached.find(tie.Upper + ".h"); it != reached.end())
            ADD_FAILURE() << tie.Lower << " sits below " << tie.Upper << " but reaches " << it->first
                          << " through " << it->second;
    }
}

// Prints what each folder includes (the house as it stands) and fails on every include that goes
// against the table, and on a source file in a folder the table does not know.
TEST(Layering, EveryIncludePointsDown) {
    std::map<std::string, std::set<std::string>> house;
    std::vector<std::string> wrong;
    int files = 0;
    for (const fs::path& file : SourceFiles()) {
        ++files;
        const std::string from = FolderOf(Relative(file));
        if (from.empty()) {
            wrong.push_back(Relative(file) + ": in a folder the layering table does not know");
            continue;
        }
        house[from];
        for (const Include& include : IncludesOf(file)) {
            if (!include.Found) {
                if (!UseAnything.contains(from))
                    wrong.push_back(include.File + ":" + std::to_string(include.Line) + ": " +
                                    include.Target + " is found neither beside the file nor from the root");
                continue;
            }
            const std::string to = FolderOf(include.Target);
            if (to != from)
                house[from].insert(to.empty() ? include.Target : to);
            if (to.empty() || !MayInclude(from, to))
                wrong.push_back(include.File + ":" + std::to_string(include.Line) + ": " + from +
                                " includes " + include.Target + (to.empty() ? "" : " (" + to + ")"));
        }
    }
    std::ostringstream shown;
    shown << "The house (" << files << " source files), each folder and what it includes:\n";
    for (const auto& [folder, includes] : house) {
        shown << "  " << folder << ":";
        for (const auto& to : includes)
            shown << " " << to;
        shown << "\n";
    }
    std::cout << shown.str();
    EXPECT_GT(files, 0) << Root;
    for (const auto& w : wrong)
        ADD_FAILURE() << w;
}

} // namespace
