// The module carries its own C++ run-time, which takes an emergency pool for exceptions from the
// C heap when the module loads. Giving it back at unload keeps a load and unload of the module
// from leaving that block behind in the game's process.
namespace __gnu_cxx {
void __freeres();
}

namespace {

struct RuntimeRelease {
    ~RuntimeRelease() { __gnu_cxx::__freeres(); }
} runtimeRelease;

} // namespace
