#include "car_matrix.h"

const wchar_t* CDebugModeCarMatrix::GetName()
{
    return L"car matrix";
}
