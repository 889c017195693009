#pragma once
// The report of --check-mods: one line for each decision a module's reader took on a mod file,
// the files' own lines, and a summary per mod.
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>
#include "modxml/mod_xml_observer.h"

class TiXmlDocument;

namespace zorbrun {

// A warning is a value read other than as it is written; it does not count as doing nothing.
enum class LineKind { Applied, DidNothing, Note, Warning };

struct ReportLine {
    std::string file;
    int row;           // 0: the file as a whole
    std::string where; // the element, and the attribute decided on with its text
    std::string what;
    LineKind kind;
    const void* target; // the value an applied line wrote, for a later writer to shadow
};

class CModReport {
public:
    void Add(ReportLine line);
    // One script of the mod ROOT was compiled.
    void CountScript(const std::string& root, bool compiles);
    // Prints every line, those of one file in line order, an applied one whose value a later
    // line writes again as shadowed, then one summary line per mod root of ROOTS and each of
    // FILES. The exit status: 0 when nothing did nothing, else 1.
    int Print(std::ostream& out, const std::vector<std::string>& roots, const std::vector<std::string>& files);
    // Prints only the lines of the files named, in line order, without summaries.
    void PrintFiles(std::ostream& out, const std::vector<std::string>& files);

private:
    void Shadow();
    void SortFiles();
    void PrintLine(std::ostream& out, const ReportLine& line) const;
    std::vector<ReportLine> lines_;
    std::map<std::string, std::pair<int, int>> scripts_; // a mod root's scripts: compiled, not
};

// A level by its Index, as the files and --traffic give it, and beside it the level's number as
// the game shows it: "Index 0 (level 1)". An Index outside 0 to 6 names no story level.
std::string LevelName(int64_t index);

// The applied line's text for a value the reader has just written.
using TargetLabel = std::function<std::string(const ModXmlDecision& decision)>;

// Reads ROOT's file NAME ("/Laneward.xml") through the modules' own reading and has APPLY run the module's reader
// on it while the report observes; a path too long, the file's refusal or its break-off is
// reported as well.
void CheckModFile(CModReport& report, const std::wstring& root, const char* name, const TargetLabel& label,
    const std::function<void(const TiXmlDocument&)>& apply);

} // namespace zorbrun
