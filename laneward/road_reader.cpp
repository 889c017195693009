/*
 * Applies one parsed document to the model: Behaviour elements directly under the root, whatever
 * its name, go to GlobalBehaviours, and each Level goes to the LevelTable entry its Index picks. A
 * document without a root element changes nothing.
 */
#include "road_reader.h"
#include "behaviour_model.h"
#include "behaviour_values.h"
#include "modxml/mod_xml_observer.h"
#include "tinyxml.h"

// Levels are tested as unsigned numbers, so a negative Index is out of range.
void ApplyRoadDocument(const TiXmlDocument& document, BehaviourModel& model)
{
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return;
    model.GlobalBehaviours.ReadBehaviours(*root);
    for (const TiXmlElement* level = root->FirstChildElement("Level"); level;
         level = level->NextSiblingElement("Level")) {
        int32_t index = 0;
        // ReadIndex has already reported the failure; only this Level is lost.
        if (!ReadIndex(*level, index))
            continue;
        if (static_cast<uint32_t>(index) < StoryLevelCount)
            model.LevelTable[index].ReadLevel(*level);
        else
            Observe({ModXmlOutcome::OutOfRange, level, "Index", nullptr, nullptr, 0,
                static_cast<int32_t>(StoryLevelCount - 1)});
    }
    ObserveUnread(*root, {}, {"Behaviour", "Level"});
    ObserveLaterTopLevel(*root);
}
