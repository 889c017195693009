/*
 * Appends host calls to one list in the order they are made. Turning logging on empties the list,
 * while turning it off leaves the calls readable. The flag is tested by the callers, not here.
 */
#include "host_call_log.h"
#include "forgekit/render.h"

namespace {

std::vector<fk::HostCall>& Log()
{
    static auto* log = new std::vector<fk::HostCall>;
    return *log;
}

} // namespace

void LogHostCall(std::string_view op, std::initializer_list<const void*> pointers,
    std::initializer_list<double> numbers, std::initializer_list<const Matrix4*> matrices, const wchar_t* text)
{
    fk::HostCall& call = Log().emplace_back();
    call.op = op;
    call.pointers = pointers;
    call.numbers = numbers;
    // Two numbers and one matrix give 18 values, the matrix from index 2.
    for (const Matrix4* matrix : matrices)
        call.numbers.insert(call.numbers.end(), &matrix->m[0][0], &matrix->m[0][0] + 16);
    if (text)
        call.text = text;
    call.drawCallsBefore = fk::DrawCalls().size();
}

namespace fk {

void LogHostCalls(bool on)
{
    host_call_log::on = on;
    if (on)
        Log().clear();
}

const std::vector<HostCall>& HostCalls()
{
    return Log();
}

} // namespace fk
