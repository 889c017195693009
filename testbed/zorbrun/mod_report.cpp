/*
 * Turns what the modules' own readers do with a mod file into report lines, then prints those
 * lines with a summary for each mod. CheckModFile reads and parses one file and runs the caller's
 * reader while a global observer is installed. The observer words each decision as applied, did
 * nothing or a warning, and adds it to a CModReport. The order of adding matters, because printing
 * first marks overwritten values as shadowed by the last writer and only then sorts each file's
 * lines by row. The exit status depends solely on whether a line that did nothing is left.
 */
#include "mod_report.h"
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include "modxml/mod_xml_file.h"
#include "modxml/mod_xml_integer.h"
#include "forgekit/game.h"
#include "frame/forgekit.h"
#include "modxml/mod_xml_parse.h"
#include "near_name.h"
#include "tinyxml.h"

namespace zorbrun {

namespace {

std::string Where(const ModXmlDecision& decision)
{
    std::string where = decision.Element->Value();
    if (!decision.Attribute)
        return where;
    // TinyXML gives null for an attribute the element does not have, as when a required one is
    // missing; the element's name then stands alone.
    const char* text = decision.Element->Attribute(decision.Attribute);
    return text ? where + " " + decision.Attribute + "=\"" + text + "\"" : where;
}

std::string ParentName(const TiXmlElement& element)
{
    // The parent of a root element is the document node, for which ToElement gives null.
    const TiXmlElement* parent = element.Parent() ? element.Parent()->ToElement() : nullptr;
    return parent ? parent->Value() : "the document";
}

// "; did you mean `Name`?" when a known name of the place is near NAME.
std::string DidYouMean(const std::string& name, const ModXmlDecision& decision)
{
    const std::string near = NearName(name, decision.Known, decision.KnownCount);
    return near.empty() ? "" : "; did you mean `" + near + "`?";
}

// The attribute of the element that probably stands for the absent one: nearest to its name.
std::string StandIn(const TiXmlElement& element, const std::string& absent)
{
    // The roles are turned round here: the absent name is the only known one, and each attribute
    // present is tried as its misspelling. With Index absent, an attribute Indx is one edit away,
    // so NearName answers Index and the two match. The first such attribute in document order
    // wins.
    const char* const wanted[] = {absent.c_str()};
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        if (NearName(attribute->Name(), wanted, 1) == absent)
            return "; `" + std::string(attribute->Name()) + "` is probably meant as `" + absent + "`";
    return "";
}

std::string UnknownAttribute(const ModXmlDecision& decision)
{
    // The attribute's name is repeated only beside a suggestion, where the reader has to compare
    // the two.
    const std::string hint = DidYouMean(decision.Attribute, decision);
    return hint.empty() ? "unknown attribute" : "unknown attribute `" + std::string(decision.Attribute) + "`" + hint;
}

// Why a decision did nothing.
std::string Reason(const ModXmlDecision& decision)
{
    // A decision may come without an attribute, and a std::string cannot be made from a null
    // pointer.
    const std::string attribute = decision.Attribute ? decision.Attribute : "";
    switch (decision.Outcome) {
    case ModXmlOutcome::UnknownElement:
        return "unknown element in " + ParentName(*decision.Element) + DidYouMean(decision.Element->Value(), decision);
    case ModXmlOutcome::UnknownAttribute: return UnknownAttribute(decision);
    case ModXmlOutcome::Missing: return "no " + attribute + StandIn(*decision.Element, attribute);
    case ModXmlOutcome::NotANumber: return "not a number";
    case ModXmlOutcome::NotABoolean:
        return "does not begin with true, yes, 1, false, no or 0 (in any letter case, with nothing before it)";
    // For this outcome Before and After carry the lowest and highest index allowed, not an old and
    // a new value.
    case ModXmlOutcome::OutOfRange:
        return "index out of range (" + std::to_string(decision.Before) + " to " + std::to_string(decision.After) + ")";
    // The element must have a Name attribute when this outcome is given, since its text goes
    // straight into a std::string.
    case ModXmlOutcome::NotReadHere:
        return "not a behaviour " + ParentName(*decision.Element) + " takes"
            + DidYouMean(decision.Element->Attribute("Name"), decision);
    case ModXmlOutcome::InteriorNotThere: return "no interior " + std::string(decision.Name) + " to remove";
    default: return "";
    }
}

std::string Effect(const ModXmlDecision& decision, const TargetLabel& label)
{
    const std::string name = decision.Name ? decision.Name : "";
    // The three interior outcomes are worded here from the event numbers; a plain Set falls to the
    // caller's label, which knows what the value means.
    switch (decision.Outcome) {
    case ModXmlOutcome::InteriorReplaced:
        return "replaced interior " + name + ": event " + std::to_string(decision.Before) + " → "
            + std::to_string(decision.After);
    case ModXmlOutcome::InteriorAdded:
        return "added interior " + name + " at the end: event " + std::to_string(decision.After);
    case ModXmlOutcome::InteriorRemoved: return "removed interior " + name;
    default: return label(decision);
    }
}

// The shortest text that reads back as the same single-precision number.
std::string Decimal(double value)
{
    // The cast to float comes before the conversion because a float 0.1 held as a double would
    // print as 0.10000000149011612; as a float it prints as 0.1. One byte of the buffer is kept
    // back for the terminating zero, which to_chars does not write.
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, static_cast<float>(value)).ptr = '\0';
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the text left over probably means.
std::string LeftOverHint(const ModXmlDecision& decision)
{
    const char* rest = decision.Rest;
    // Reading rest[1] is within the text, because rest[0] has just been found not to be the
    // terminator.
    const bool fraction = (rest[0] == ',' || rest[0] == '.') && IsDigit(rest[1]);
    // For a decimal written 1,5 the number read is 1 and the rest is ",5", which earns this hint.
    // A rest that begins with a point gets none, since the point is already the right sign.
    if (decision.Outcome == ModXmlOutcome::DecimalLeftOver && rest[0] == ',' && IsDigit(rest[1]))
        return "; a decimal point is `.`";
    // A whole number written 3.5 or 3,5 is read as 3, and both separators lead to this hint.
    if (decision.Outcome == ModXmlOutcome::IntegerLeftOver && fraction)
        return "; the value is a whole number";
    if (decision.Outcome == ModXmlOutcome::IntegerLeftOver && (rest[0] == 'x' || rest[0] == 'X'))
        return "; a hexadecimal number is not read";
    return "";
}

// A value read from the start of its text, the rest ignored.
std::string LeftOver(const ModXmlDecision& decision)
{
    const std::string text = decision.Element->Attribute(decision.Attribute);
    const std::string rest = decision.Rest;
    // For a boolean, Name holds the word that was recognised and Read is nonzero for true. The
    // text "yesterday" is thus told as true, with "terday" ignored after "yes".
    if (decision.Outcome == ModXmlOutcome::BooleanLeftOver)
        return "`" + text + "` is read as " + (decision.Read != 0.0 ? "true" : "false") + ": the text after `"
            + decision.Name + "`, `" + rest + "`, is ignored";
    // Read is a double for both kinds of number; an integer is cast back first, as to_string of
    // 12.0 would give 12.000000.
    const std::string read = decision.Outcome == ModXmlOutcome::DecimalLeftOver
        ? Decimal(decision.Read)
        : std::to_string(static_cast<int32_t>(decision.Read));
    return "`" + text + "` is read as " + read + ": the text after the number, `" + rest + "`, is ignored"
        + LeftOverHint(decision);
}

bool IsLeftOver(ModXmlOutcome outcome)
{
    return outcome == ModXmlOutcome::IntegerLeftOver || outcome == ModXmlOutcome::DecimalLeftOver
        || outcome == ModXmlOutcome::BooleanLeftOver;
}

// White space after a value changes nothing a mod author meant, so it is not warned of.
bool OnlySpace(const char* rest)
{
    // An empty rest passes too, so nothing left over counts as only space.
    for (; *rest; ++rest)
        if (!IsLeadingSpace(*rest))
            return false;
    return true;
}

// An interior is removed by a MusicEventIndex that is not a number; an empty one says so on purpose.
bool RemovedByMistake(const ModXmlDecision& decision)
{
    if (decision.Outcome != ModXmlOutcome::InteriorRemoved)
        return false;
    const char* text = decision.Element->Attribute(decision.Attribute);
    // MusicEventIndex="abc" gives true and so a warning, while MusicEventIndex="" gives false.
    return text && *text;
}

bool IsApplied(ModXmlOutcome outcome)
{
    // Decided words any outcome not listed here, left-over ones aside, as having done nothing. A
    // new outcome that changes a value must therefore be added here, and one that does not needs a
    // text in Reason.
    return outcome == ModXmlOutcome::Set || outcome == ModXmlOutcome::InteriorReplaced
        || outcome == ModXmlOutcome::InteriorAdded || outcome == ModXmlOutcome::InteriorRemoved;
}

// Turns each decision of one file's reading into a line of the report.
class CReportObserver final : public CModXmlObserver {
public:
    // The report, file name and label are held by reference and must outlive the observer.
    CReportObserver(CModReport& report, const std::string& file, const TargetLabel& label)
            : report_(report), file_(file), label_(label)
    {
    }

    // A value read with text left over is told after the line of what it did, when one follows.
    void Decided(const ModXmlDecision& decision) override
    {
        // A left-over decision only fills the pending warning. For "12abc" the warning waits; if a
        // Set for the same element and attribute follows, its line is added first and the warning
        // comes right after it.
        if (IsLeftOver(decision.Outcome)) {
            if (OnlySpace(decision.Rest))
                return;
            // There is room for one pending warning, so an earlier one is told before it is
            // replaced.
            Flush();
            pending_ = Warning(decision, LeftOver(decision));
            pendingElement_ = decision.Element;
            pendingAttribute_ = decision.Attribute;
            return;
        }
        const char* attribute = decision.Attribute ? decision.Attribute : "";
        // A decision about another element or attribute shows that no line followed for the
        // pending value, so its warning goes first. Attribute names are compared as text, since
        // equal names need not share one pointer.
        if (decision.Element != pendingElement_ || std::strcmp(attribute, pendingAttribute_) != 0)
            Flush();
        const bool applied = IsApplied(decision.Outcome);
        report_.Add({file_, decision.Element->Row(), Where(decision),
            applied ? Effect(decision, label_) : "did nothing: " + Reason(decision),
            applied ? LineKind::Applied : LineKind::DidNothing, decision.Target});
        // What is still pending here belongs to the value just reported.
        Flush();
        if (RemovedByMistake(decision))
            report_.Add(Warning(decision,
                "`" + std::string(decision.Element->Attribute(decision.Attribute))
                    + "` is not a number, so the interior is removed; "
                      "to remove it on purpose give an empty value"));
    }

    // The warning not yet told, into the report.
    void Flush()
    {
        if (pending_)
            report_.Add(std::move(*pending_));
        // A moved-from optional still holds a value; without the reset the next Flush would add an
        // emptied line.
        pending_.reset();
        pendingElement_ = nullptr;
        pendingAttribute_ = "";
    }

private:
    ReportLine Warning(const ModXmlDecision& decision, const std::string& why) const
    {
        return {file_, decision.Element->Row(), Where(decision), "warning: " + why, LineKind::Warning, nullptr};
    }

    std::optional<ReportLine> pending_;
    // Used only to compare addresses, never to reach the element.
    const TiXmlElement* pendingElement_ = nullptr;
    const char* pendingAttribute_ = "";
    CModReport& report_;
    const std::string& file_;
    const TargetLabel& label_;
};

// Installs the observer for one reading; the modules' readers tell nobody otherwise.
class CObserving {
public:
    explicit CObserving(CModXmlObserver& observer) { ModXmlObserver = &observer; }
    // The pointer goes back to null, not to an earlier observer, so two of these must not be
    // nested. Being a destructor, it also runs when the reader throws.
    ~CObserving() { ModXmlObserver = nullptr; }
    CObserving(const CObserving&) = delete;
    CObserving& operator=(const CObserving&) = delete;
};

std::string Refusal(ModXmlParse parse)
{
    switch (parse) {
    case ModXmlParse::OutOfMemory: return "out of memory";
    case ModXmlParse::NoRoot: return "no root element";
    default: return "";
    }
}

void AddFileLine(CModReport& report, const std::string& file, int row, const std::string& what, LineKind kind)
{
    report.Add({file, row, "", what, kind, nullptr});
}

} // namespace

std::string LevelName(int64_t index)
{
    // Index 6 gives "Index 6 (level 7)", and 7 or -1 gives "(no story level)".
    const std::string name = "Index " + std::to_string(index);
    if (index < 0 || index >= int64_t {fk::StoryLevelCount})
        return name + " (no story level)";
    return name + " (level " + std::to_string(index + 1) + ")";
}

void CModReport::Add(ReportLine line)
{
    lines_.push_back(std::move(line));
}

void CModReport::CountScript(const std::string& root, bool compiles)
{
    // The first script of a root creates its pair with both counts at zero; the names are bound by
    // reference, so the addition reaches the map.
    auto& [compiled, failed] = scripts_[root];
    (compiles ? compiled : failed) += 1;
}

// The last writer of a value is the one the game keeps. An interior's edits have no target:
// each is a step on the table whose line says what it changed, and a later step on the same
// name shows the value it found, so none is marked shadowed.
void CModReport::Shadow()
{
    // Keyed by the address written to. The pointers to lines stay valid because nothing is added
    // to or moved within lines_ until this method ends.
    std::map<const void*, const ReportLine*> last;
    for (const ReportLine& line : lines_)
        if (line.kind == LineKind::Applied && line.target)
            last[line.target] = &line;
    for (ReportLine& line : lines_) {
        if (line.kind != LineKind::Applied || !line.target || last[line.target] == &line)
            continue;
        const ReportLine& winner = *last[line.target];
        line.what
            = "did nothing: shadowed by " + winner.file + ":" + std::to_string(winner.row) + " (" + line.what + ")";
        // The changed kind makes the line count against the exit status, and makes a second call
        // pass over it instead of wrapping its text again.
        line.kind = LineKind::DidNothing;
    }
}

// The lines of one file follow each other; the reader's order within a line is kept.
void CModReport::SortFiles()
{
    // Works on runs of neighbouring lines with the same file name, so the files keep the order in
    // which they were checked.
    for (auto start = lines_.begin(); start != lines_.end();) {
        const auto end
            = std::find_if(start, lines_.end(), [&](const ReportLine& line) { return line.file != start->file; });
        // Stability keeps a warning behind the line it belongs to, as both have the same row.
        // Lines with row 0 come to the front of their file.
        std::stable_sort(start, end, [](const ReportLine& a, const ReportLine& b) { return a.row < b.row; });
        start = end;
    }
}

void CModReport::PrintLine(std::ostream& out, const ReportLine& line) const
{
    out << line.file;
    if (line.row > 0)
        out << ":" << line.row;
    if (!line.where.empty())
        out << ": " << line.where;
    out << ": " << line.what << "\n";
}

void CModReport::PrintFiles(std::ostream& out, const std::vector<std::string>& files)
{
    // Shadowing must come before sorting, because it takes the order of adding as the order of
    // writing. It also looks at all lines, so a printed line may name a winner in a file that is
    // not printed.
    Shadow();
    SortFiles();
    for (const ReportLine& line : lines_)
        if (std::find(files.begin(), files.end(), line.file) != files.end())
            PrintLine(out, line);
}

int CModReport::Print(std::ostream& out, const std::vector<std::string>& roots, const std::vector<std::string>& files)
{
    Shadow();
    SortFiles();
    bool clean = true;
    for (const ReportLine& line : lines_) {
        PrintLine(out, line);
        // Notes and warnings leave the status at 0.
        clean = clean && line.kind != LineKind::DidNothing;
    }
    for (const std::string& root : roots) {
        out << "mod " << root << ":";
        for (size_t i = 0; i < files.size(); ++i) {
            // This text must equal the name CheckModFile built from root and name. There the name
            // brings its own slash, while the entries of files have none.
            const std::string file = root + "/" + files[i];
            int applied = 0, nothing = 0, notes = 0, warnings = 0;
            for (const ReportLine& line : lines_) {
                if (line.file != file)
                    continue;
                applied += line.kind == LineKind::Applied;
                nothing += line.kind == LineKind::DidNothing;
                notes += line.kind == LineKind::Note;
                warnings += line.kind == LineKind::Warning;
            }
            out << (i ? "; " : " ") << files[i] << " ";
            // A file with only a note was absent; a file read without any decision shows "0
            // applied, 0 did nothing" instead.
            if (notes && !applied && !nothing)
                out << "not there";
            else
                out << applied << " applied, " << nothing << " did nothing";
            if (warnings)
                out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
        }
        if (const auto found = scripts_.find(root); found != scripts_.end())
            out << "; scripts: " << found->second.first << " compile, " << found->second.second << " do not";
        out << "\n";
    }
    return clean ? 0 : 1;
}

namespace {

// The launcher widens a mod's root byte by byte; this is its narrow text again.
std::string NarrowPath(const std::wstring& wide)
{
    std::string narrow;
    // Keeps the low byte of each character, which undoes a widening by bytes but would mangle real
    // wide text.
    for (wchar_t c : wide)
        narrow += static_cast<char>(c);
    return narrow;
}

// Why the module's reading gave no text.
std::string Unread(const ModFileReading& reading)
{
    // Tested before the switch, whose default would call the file merely not there. The limit
    // shown is one below the capacity, which leaves room for the terminating zero.
    if (reading.PathCut && reading.Outcome == ModFileOutcome::NotThere)
        return "did nothing: path too long, the module reads nothing here (at most "
            + std::to_string(ModPathCapacity - 1) + " characters)";
    switch (reading.Outcome) {
    case ModFileOutcome::TooLarge:
        return "did nothing: file refused: larger than " + std::to_string(MaxModFileLength / 1024 / 1024) + " MiB";
    case ModFileOutcome::NoMemory: return "did nothing: file refused: out of memory";
    case ModFileOutcome::NoPath: return "did nothing: the reporter has failed, no path is built";
    default: return "not there";
    }
}

// The module's own text, freed when the report is done with it.
class CModText {
public:
    explicit CModText(char* text) : text_(text) { }
    // Copying is deleted above all because two owners would free the same text twice.
    ~CModText() { SupportDeleteArray(text_); }
    CModText(const CModText&) = delete;
    CModText& operator=(const CModText&) = delete;
    const char* Text() const { return text_; }

private:
    char* text_;
};

} // namespace

// The file is read by the modules' own reading: the same path, the same file system, the same
// size limit, so the report sees what the module sees.
void CheckModFile(CModReport& report, const std::wstring& root, const char* name, const TargetLabel& label,
    const std::function<void(const TiXmlDocument&)>& apply)
{
    const std::string file = NarrowPath(root) + name;
    ModFileReading reading;
    char* read = ReadModFileText(root.c_str(), name, &reading);
    if (!read) {
        // A mod need not have the file, so plain absence is only a note; a cut path or a refused
        // file counts as doing nothing.
        const bool absent = !reading.PathCut && reading.Outcome == ModFileOutcome::NotThere;
        AddFileLine(report, file, 0, Unread(reading), absent ? LineKind::Note : LineKind::DidNothing);
        return;
    }
    const CModText text(read);
    // The cut path led to a file that could be read, so checking goes on and its decisions are
    // reported as well.
    if (reading.PathCut)
        AddFileLine(
            report, file, 0, "did nothing: path too long, the module reads the cut path instead", LineKind::DidNothing);
    TiXmlDocument document;
    const ModXmlParse parse = ParseModXml(document, text.Text());
    if (parse != ModXmlParse::Read) {
        AddFileLine(report, file, 0, "did nothing: file refused: " + Refusal(parse), LineKind::DidNothing);
        return;
    }
    CReportObserver observer(report, file, label);
    {
        // The inner block ends the observing as soon as the reader returns, so later readings are
        // not reported here.
        CObserving observing(observer);
        apply(document);
    }
    // A left-over value decided last has no following decision to push its warning out.
    observer.Flush();
    // A broken file can still parse as Read, with the elements before the break in the document.
    // They have been applied and reported by now, and this line adds where the reading stopped.
    if (document.Error())
        AddFileLine(report, file, document.ErrorRow(),
            std::string("did nothing: the file breaks off here (") + document.ErrorDesc()
                + "); nothing after it is read",
            LineKind::DidNothing);
}

} // namespace zorbrun
