#pragma once
// The testbed's launcher: loads modules, keeps their settings and records, and sends the
// messages of a game session in the order the game produces them.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>
#include "forgekit/testbed.h"
#include "forgekit/platform.h"
#include "launcher_messages.h"
#include "manifest.h"
#include "siblings/scriptwell.h"
#include "settings.h"

struct lua_State;

namespace testbed {

struct LaunchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The launcher's record of one module; the wide internal name lies 562 bytes in.
constexpr size_t RecordNameOffset = 562;
constexpr size_t RecordNameCapacity = 64;
struct LauncherRecord {
    alignas(4) unsigned char bytes[RecordNameOffset + RecordNameCapacity * sizeof(wchar_t)];
};

struct LoadedModule {
    std::string name; // internal name, "Peerglass"
    std::string file; // "Peerglass.zorb"
    platform::Module handle = nullptr;
    int (*entry)(int, void*) = nullptr;
    Manifest manifest;
    std::unique_ptr<LauncherRecord> record;
};

class Launcher : public fk::LauncherServices {
public:
    explicit Launcher(std::string pluginDir);
    // The plug-in folders, searched in order for each module file.
    explicit Launcher(std::vector<std::string> pluginDirs);
    ~Launcher() override;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Loads the named modules from the plug-in folder; start order follows RequiredHack. A
    // sibling loaded on request (Tallyman, Corelink, Scriptwell) is loaded as it is, without
    // entry or manifest.
    void Load(const std::vector<std::string>& names);
    // A hack that counts as loaded without being a module here.
    void DeclareHack(const std::string& name);
    // An active mod: its root folder, after the mods added before it.
    void AddMod(const std::string& root);
    std::string Set(const std::string& module, const std::string& setting, const std::string& value);
    // GetSetting gives null for the setting from now on, as for one the launcher does not know.
    void Withhold(const std::wstring& module, const std::wstring& setting);

    // Message 0 then 2 to every module, then the mods' scripts (RunScripts); returns each
    // module's message-0 result in start order.
    std::vector<int> Start();
    // The steps of Start that come before message 2, for a caller that times message 0 alone:
    // the running edition's host code and tables, then message 0 to every module.
    void WriteHostSites();
    std::vector<int> SendLoad();
    // Message 2, the launcher pointer, to every module.
    void SendLauncher();
    // Once a session: loads Corelink and Scriptwell when a mod has scripts, and for each mod with
    // scripts opens its Lua state, sends message 37 with it and runs the scripts.
    void RunScripts();
    // Loads Corelink and Scriptwell when a mod has scripts and compiles, without running them,
    // the scripts RunScripts would run, in its order: COMPILED gets each script's path and Lua's
    // message, empty when the script compiles.
    void CompileScripts(const std::function<void(const std::string& path, const std::string& error)>& compiled);
    // The errors the mods' scripts raised so far, "script: message" each.
    std::vector<std::string> ScriptErrors() const;
    // The mods whose scripts have a Lua state, with the state, in mod order.
    const std::vector<std::pair<std::string, lua_State*>>& ScriptStates() const { return scriptStates_; }
    // The references other modules hold in the state's Lua registry.
    int RegistryReferences(lua_State* state) const;
    // The mods' scripts get Lua's full standard library (files, the shell, native code) in
    // place of the safe set; for mods the user trusts. Takes effect at the next RunScripts.
    void GiveScriptsUnsafeLibraries() { scriptLibraries_ = scriptwell::Libraries::Full; }
    int SendTo(const std::string& module, int message, void* data);
    void Send(int message, void* data);
    void BuildPages();                                                             // 25
    void Key(int keyCode, uint32_t flags = 0, int windowMessage = KeyDownMessage); // 4
    void Frame();                                                                  // 32, 33, 22
    void Stop();                                                                   // 29
    // Ends a session whose pages are built (29), undoes every patch through its owner, then
    // unloads the modules.
    void Shutdown();

    const std::vector<LoadedModule>& Modules() const { return modules_; }
    LoadedModule* Find(const std::string& name);
    // Why the loaded modules cannot start as the launcher starts them: the first loaded module
    // whose manifest requires a hack that is neither loaded nor declared, named with it; empty
    // when there is none. The tests load modules without what they require on purpose.
    std::string MissingRequirement();
    void* RecordOf(const std::string& name);
    // Every GetSetting a module made, as (module, setting), in order.
    const std::vector<std::pair<std::wstring, std::wstring>>& SettingQueries() const { return queries_; }

    void* GetSetting(const std::wstring& module, const std::wstring& setting) override;
    bool IsHackLoaded(const std::wstring& name) override;
    int Broadcast(int message, void* data) override;
    const std::vector<std::wstring>& ModRoots() override;
    bool IsModRoot(const std::wstring& path) override;

private:
    LoadedModule LoadOne(const std::string& name);
    void LoadSibling(const std::string& name);
    bool HasSibling(const std::string& name) const;
    bool Loaded(const std::string& name);
    struct ScriptMods {
        std::vector<std::string> roots;
        bool anyScripts = false;
    };
    ScriptMods ScriptRoots();
    platform::Module SiblingHandle(const std::string& name) const;
    void OrderByRequirements();
    std::string ModulePath(const std::string& file) const;

    std::vector<std::string> pluginDirs_;
    std::vector<LoadedModule> modules_;
    std::vector<std::pair<std::string, platform::Module>> siblings_;
    std::vector<std::string> hacks_;
    std::vector<std::wstring> mods_;
    std::unordered_set<std::wstring> modRootSet_;
    SettingStore settings_;
    std::vector<std::pair<std::wstring, std::wstring>> queries_;
    std::vector<std::pair<std::wstring, std::wstring>> withheld_;
    std::vector<std::pair<std::string, lua_State*>> scriptStates_;
    bool started_ = false;
    bool pagesBuilt_ = false;
    bool scriptsRun_ = false;
    scriptwell::Libraries scriptLibraries_ = scriptwell::Libraries::Safe;
};

void InstallGameFonts();

// The testbed's own sibling modules, always present.
bool IsSibling(const std::string& name);
// The testbed's sibling modules that are loaded only when asked for.
bool IsSiblingOnRequest(const std::string& name);

} // namespace testbed
