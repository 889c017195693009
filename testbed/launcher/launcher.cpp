#include "launcher.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include "host/audio_tables.h"
#include "embedded_manifest.h"
#include "forgekit/render.h"
#include "module_file.h"
#include "host/quick_start_sites.h"
#include "siblings/scriptwell.h"
#include "host/traffic_sites.h"

namespace testbed {

namespace {

// IsHackLoaded answers true for these even before their files are loaded; Load brings them in when
// a module's manifest requires them.
const char* const SiblingNames[] = {"Lexicant", "Waylore"};
const char* const SiblingsOnRequest[] = {"Tallyman", "Corelink", "Scriptwell"};

// The module file, loaded; one whose headers point outside it is refused before the system
// loader sees it. `what` names it in the message ("module Peerglass").
platform::Module LoadModuleFile(const std::string& what, const std::string& path)
{
    const std::string why = WhyNotAModuleFile(path);
    platform::Module handle = why.empty() ? platform::Load(path) : nullptr;
    if (!handle)
        throw LaunchError("cannot load " + what + " from " + path + ": " + (why.empty() ? platform::LastError() : why));
    return handle;
}

bool HasScripts(const std::string& root)
{
    std::error_code error;
    // The error code makes a missing or unreadable folder count as one without scripts instead of
    // throwing. Subfolders are not searched, and the extension must be lower case.
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".lua")
            return true;
    return false;
}

} // namespace

bool IsSibling(const std::string& name)
{
    return std::find(std::begin(SiblingNames), std::end(SiblingNames), name) != std::end(SiblingNames);
}

bool IsSiblingOnRequest(const std::string& name)
{
    return std::find(std::begin(SiblingsOnRequest), std::end(SiblingsOnRequest), name) != std::end(SiblingsOnRequest);
}

Launcher::Launcher(std::string pluginDir) : Launcher(std::vector<std::string> {std::move(pluginDir)})
{
}

Launcher::Launcher(std::vector<std::string> pluginDirs) : pluginDirs_(std::move(pluginDirs))
{
    fk::SetLauncher(this, this);
    InstallGameFonts();
}

// The game's own fonts, as its object store holds them.
void InstallGameFonts()
{
    fk::CreateHostFont("Tt2001m__14", 14.0f);
    fk::CreateHostFont("boulder_16", 16.0f);
}

Launcher::~Launcher()
{
    // The modules go while this object is still registered, because message 29 can make them call
    // back into the launcher.
    Shutdown();
    fk::SetLauncher(nullptr, nullptr);
}

LoadedModule Launcher::LoadOne(const std::string& name)
{
    LoadedModule module;
    module.name = name;
    module.file = name + ".zorb";
    const std::string path = ModulePath(module.file);
    module.handle = LoadModuleFile("module " + name, path);
    // The module's process memory query answers from the world.
    if (void* query = fk::ProcessMemoryQuery()) {
        for (const char* function : {"GetProcessMemoryInfo", "K32GetProcessMemoryInfo"})
            platform::RedirectImport(module.handle, function, query);
    }
    if (void* lookUp = fk::OrdinalLookUpQuery())
        platform::RedirectImport(module.handle, "GetProcAddress", lookUp);
    module.entry = reinterpret_cast<int (*)(int, void*)>(platform::Symbol(module.handle, "HackEntryPoint"));
    if (!module.entry)
        throw LaunchError("module " + name + " has no HackEntryPoint");
    module.manifest = Manifest::Parse(EmbeddedManifest(module.handle, name));
    if (module.manifest.InternalName() != name)
        throw LaunchError("module file " + module.file + " names itself " + module.manifest.InternalName());
    module.record = std::make_unique<LauncherRecord>();
    std::memset(module.record->bytes, 0, sizeof module.record->bytes);
    const std::wstring wide = Wide(name);
    std::memcpy(module.record->bytes + RecordNameOffset, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    settings_.Declare(name, module.manifest.Settings());
    return module;
}

void Launcher::Load(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (Find(name) || HasSibling(name))
            continue;
        // These have no entry point or manifest to check, so they bypass LoadOne and never enter
        // modules_.
        if (IsSiblingOnRequest(name)) {
            LoadSibling(name);
            continue;
        }
        modules_.push_back(LoadOne(name));
        // The siblings a module requires are loaded with it, as the launcher does.
        for (const std::string& required : modules_.back().manifest.RequiredHacks())
            if (IsSibling(required) && !HasSibling(required))
                LoadSibling(required);
    }
    // Ordering waits until the whole list is loaded, since a module may require one that is named
    // after it.
    OrderByRequirements();
}

// The first plug-in folder that holds the file; the first folder when none does, so that the
// load error names a path.
std::string Launcher::ModulePath(const std::string& file) const
{
    for (const std::string& dir : pluginDirs_) {
        std::error_code error;
        if (std::filesystem::is_regular_file(dir + "/" + file, error))
            return dir + "/" + file;
    }
    return (pluginDirs_.empty() ? std::string(".") : pluginDirs_.front()) + "/" + file;
}

std::string Launcher::MissingRequirement()
{
    for (const LoadedModule& module : modules_)
        for (const std::string& required : module.manifest.RequiredHacks())
            if (!Loaded(required))
                return "module " + module.name + " requires " + required + ", which is not loaded";
    return "";
}

void Launcher::LoadSibling(const std::string& name)
{
    const std::string path = ModulePath(name + ".zorb");
    siblings_.emplace_back(name, LoadModuleFile("sibling " + name, path));
}

bool Launcher::HasSibling(const std::string& name) const
{
    return SiblingHandle(name) != nullptr;
}

// A module's required hacks start before it; otherwise the order of loading holds.
void Launcher::OrderByRequirements()
{
    std::vector<LoadedModule> ordered;
    std::vector<bool> placed(modules_.size(), false);
    // Depth-first: with A requiring B, place(A) first places B, giving B, A. The depth limit ends
    // cycles: if A and B require each other, the calls go A, B, A and stop at depth 3, so the
    // inner A is placed, then B. A required name that is not in modules_ is ignored.
    auto place = [&](auto& self, size_t index, int depth) -> void {
        if (placed[index] || depth > static_cast<int>(modules_.size()))
            return;
        for (const std::string& required : modules_[index].manifest.RequiredHacks())
            for (size_t other = 0; other < modules_.size(); ++other)
                if (modules_[other].name == required)
                    self(self, other, depth + 1);
        // In a cycle the recursion above may already have placed this module; moving it again
        // would add an emptied entry.
        if (placed[index])
            return;
        placed[index] = true;
        ordered.push_back(std::move(modules_[index]));
    };
    for (size_t i = 0; i < modules_.size(); ++i)
        place(place, i, 0);
    modules_ = std::move(ordered);
}

void Launcher::DeclareHack(const std::string& name)
{
    if (std::find(hacks_.begin(), hacks_.end(), name) == hacks_.end())
        hacks_.push_back(name);
}

void Launcher::AddMod(const std::string& root)
{
    std::string path = root;
    // Roots are compared as exact text, so "mods/a//" is stored as "mods/a"; a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    mods_.push_back(Wide(path));
    // The vector keeps the order in which scripts run, and the set answers IsModRoot without a
    // search through it.
    modRootSet_.insert(mods_.back());
}

const std::vector<std::wstring>& Launcher::ModRoots()
{
    return mods_;
}

bool Launcher::IsModRoot(const std::wstring& path)
{
    return modRootSet_.count(path) != 0;
}

std::string Launcher::Set(const std::string& module, const std::string& setting, const std::string& value)
{
    // A declared hack has no manifest to declare its settings, so its values take the undeclared
    // path. A loaded module of the same name takes precedence.
    if (!Find(module) && std::find(hacks_.begin(), hacks_.end(), module) != hacks_.end()) {
        settings_.SetUndeclared(module, setting, value);
        return "";
    }
    return settings_.Set(module, setting, value);
}

// The pointer holds only until the next Load or Shutdown, as both rebuild or empty modules_.
LoadedModule* Launcher::Find(const std::string& name)
{
    for (LoadedModule& module : modules_)
        if (module.name == name)
            return &module;
    return nullptr;
}

void* Launcher::RecordOf(const std::string& name)
{
    LoadedModule* module = Find(name);
    return module ? module->record->bytes : nullptr;
}

std::vector<int> Launcher::Start()
{
    WriteHostSites();
    std::vector<int> results = SendLoad();
    SendLauncher();
    RunScripts();
    return results;
}

// The running edition's code and audio tables are in the host image before any module patches
// or reads them.
void Launcher::WriteHostSites()
{
    WriteQuickStartSites(fk::GetEdition());
    WriteAudioTables(fk::GetEdition());
    WriteTrafficSites(fk::GetEdition());
}

std::vector<int> Launcher::SendLoad()
{
    std::vector<int> results;
    for (LoadedModule& module : modules_) {
        void* data[1] = {module.record->bytes};
        results.push_back(module.entry(message::Start, data));
    }
    return results;
}

void Launcher::SendLauncher()
{
    void* pointer[1] = {this};
    Send(message::Launcher, pointer);
    started_ = true;
}

// The mods' roots; when one has scripts, Corelink and Scriptwell are loaded for them.
Launcher::ScriptMods Launcher::ScriptRoots()
{
    ScriptMods mods;
    for (const std::wstring& mod : mods_)
        mods.roots.push_back(Narrow(mod));
    mods.anyScripts = std::any_of(mods.roots.begin(), mods.roots.end(), HasScripts);
    if (mods.anyScripts)
        Load({"Corelink", "Scriptwell"});
    return mods;
}

// Mods with scripts bring Corelink and Scriptwell along. Each such mod's state is announced
// with message 37 before its scripts run.
void Launcher::RunScripts()
{
    if (scriptsRun_)
        return;
    scriptsRun_ = true;
    const std::vector<std::string> roots = ScriptRoots().roots;
    platform::Module scriptwell = SiblingHandle("Scriptwell");
    if (!scriptwell)
        return;
    auto open = reinterpret_cast<ScriptwellOpenModFn>(platform::Symbol(scriptwell, "ScriptwellOpenMod"));
    auto run = reinterpret_cast<ScriptwellRunScriptsFn>(platform::Symbol(scriptwell, "ScriptwellRunScripts"));
    for (const std::string& root : roots) {
        lua_State* state = open(root.c_str(), scriptLibraries_);
        if (!state)
            continue;
        scriptStates_.emplace_back(root, state);
        void* data[1] = {state};
        Send(message::LuaState, data);
        run(state);
    }
}

namespace {

void Compiled(const char* path, const char* error, void* data)
{
    (*static_cast<const std::function<void(const std::string&, const std::string&)>*>(data))(path, error ? error : "");
}

} // namespace

void Launcher::CompileScripts(const std::function<void(const std::string& path, const std::string& error)>& compiled)
{
    const ScriptMods mods = ScriptRoots();
    if (!mods.anyScripts)
        return;
    auto compile = reinterpret_cast<ScriptwellCompileModFn>(
        platform::Symbol(SiblingHandle("Scriptwell"), "ScriptwellCompileMod"));
    auto* data = const_cast<std::function<void(const std::string&, const std::string&)>*>(&compiled);
    for (const std::string& root : mods.roots)
        compile(root.c_str(), &Compiled, data);
}

std::vector<std::string> Launcher::ScriptErrors() const
{
    std::vector<std::string> found;
    platform::Module scriptwell = SiblingHandle("Scriptwell");
    if (!scriptwell)
        return found;
    auto error = reinterpret_cast<ScriptwellErrorFn>(platform::Symbol(scriptwell, "ScriptwellError"));
    for (unsigned i = 0; const char* text = error(i); ++i)
        found.emplace_back(text);
    return found;
}

int Launcher::RegistryReferences(lua_State* state) const
{
    platform::Module scriptwell = SiblingHandle("Scriptwell");
    auto references = reinterpret_cast<ScriptwellRegistryReferencesFn>(
        platform::Symbol(scriptwell, "ScriptwellRegistryReferences"));
    return references(state);
}

platform::Module Launcher::SiblingHandle(const std::string& name) const
{
    for (const auto& sibling : siblings_)
        if (sibling.first == name)
            return sibling.second;
    return nullptr;
}

namespace {

// A module's handling of a drawing message is checked for what it leaves behind.
int Deliver(LoadedModule& module, int message, void* data)
{
    if (message != message::DrawScreen && message != message::DrawWorldA && message != message::DrawWorldB)
        return module.entry(message, data);
    fk::BeginDrawingMessage();
    const int handled = module.entry(message, data);
    fk::EndDrawingMessage(module.name, message);
    return handled;
}

} // namespace

int Launcher::SendTo(const std::string& name, int message, void* data)
{
    LoadedModule* module = Find(name);
    // A result of 0 can mean either that no such module is loaded or that the module itself
    // returned 0.
    return module ? Deliver(*module, message, data) : 0;
}

void Launcher::Send(int message, void* data)
{
    for (LoadedModule& module : modules_)
        Deliver(module, message, data);
}

void Launcher::BuildPages()
{
    Send(message::BuildPages, nullptr);
    pagesBuilt_ = true;
}

void Launcher::Key(int keyCode, uint32_t flags, int windowMessage)
{
    KeyMessage key {0, windowMessage, keyCode, flags};
    Send(message::Key, &key);
}

void Launcher::Frame()
{
    fk::BeginFrameRecords();
    Send(message::DrawWorldA, nullptr);
    Send(message::DrawWorldB, nullptr);
    Send(message::DrawScreen, nullptr);
}

void Launcher::Stop()
{
    Send(message::DestroyPages, nullptr);
    pagesBuilt_ = false;
}

// A session whose pages were built ends with message 29, as the game's does, before anything
// is undone.
void Launcher::Shutdown()
{
    if (pagesBuilt_)
        Stop();
    // The scripts' states close while the modules whose functions they hold are still there.
    if (platform::Module scriptwell = SiblingHandle("Scriptwell"))
        reinterpret_cast<ScriptwellCloseAllFn>(platform::Symbol(scriptwell, "ScriptwellCloseAll"))();
    // Last started, first undone, so a patch laid over an earlier module's patch comes off before
    // the one beneath it. Every patch is undone before any module is unloaded, because patched
    // code may jump into a module.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        fk::UndoPatches(it->record->bytes);
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        platform::Unload(it->handle);
    modules_.clear();
    // Siblings outlast the modules, which may still use them while unloading.
    for (auto it = siblings_.rbegin(); it != siblings_.rend(); ++it)
        platform::Unload(it->second);
    siblings_.clear();
    fk::ModulesChanged();
    started_ = false;
    scriptsRun_ = false;
    // The states were closed above, so these pointers are dropped. Mods, settings and declared
    // hacks stay for a next session.
    scriptStates_.clear();
}

void Launcher::Withhold(const std::wstring& module, const std::wstring& setting)
{
    withheld_.emplace_back(module, setting);
}

void* Launcher::GetSetting(const std::wstring& module, const std::wstring& setting)
{
    // Logged before the withheld check, so SettingQueries also shows requests that were answered
    // with null.
    queries_.emplace_back(module, setting);
    if (std::find(withheld_.begin(), withheld_.end(), std::make_pair(module, setting)) != withheld_.end())
        return nullptr;
    return settings_.Find(module, setting);
}

// A module, a sibling or one of the launcher's own hacks of this name.
bool Launcher::Loaded(const std::string& name)
{
    return Find(name) || IsSibling(name) || HasSibling(name)
        || std::find(hacks_.begin(), hacks_.end(), name) != hacks_.end();
}

bool Launcher::IsHackLoaded(const std::wstring& wideName)
{
    return Loaded(Narrow(wideName));
}

int Launcher::Broadcast(int message, void* data)
{
    // Delivery is immediate and includes the module that broadcasts, so its entry point can be
    // re-entered. The modules' own results are dropped.
    Send(message, data);
    return 1;
}

} // namespace testbed
