#include "state_and_actions.h"

const wchar_t* CDebugModeStateAndActions::GetName()
{
    return L"state and actions";
}
