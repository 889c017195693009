// What surrounds the scene: the record of the current and loaded interior, and the number of
// animated icons in use.
#include "builder.h"
#include "host_layouts.h"

namespace world {

// The interior record is always there; an interior left out is the key 0, none.
void Builder::BuildSurroundings(Fields& top)
{
    std::optional<Fields> given = top.Object("interiorRecord", "interior record");
    Fields fields = given ? *given : EmptyFields("interior record");
    auto* record = static_cast<HostInteriorRecord*>(Place(fields, sizeof(HostInteriorRecord)));
    const auto interiorKey = [&](const char* name) {
        std::optional<Fields> interior = fields.Object(name, "interior");
        if (!interior)
            return NameKey {0, 0};
        const NameKey key = Key(*interior);
        interior->Finish();
        return key;
    };
    record->Current = interiorKey("current");
    record->Loaded = interiorKey("loaded");
    fields.Finish();
    state_.InteriorRecord = record;

    std::optional<Fields> icons = top.Object("animatedIcons", "animated icons");
    Fields iconFields = icons ? *icons : EmptyFields("animated icons");
    state_.AnimatedIconCount = static_cast<uint32_t*>(arena_.Allocate(sizeof(uint32_t)));
    *state_.AnimatedIconCount = iconFields.Word("count", 0);
    iconFields.Finish();
}

} // namespace world
