// A testbed program reads and writes bytes as they are, as on linux: its standard streams and
// the files it opens do no CR-LF translation.
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <stdlib.h>

namespace {

bool BinaryFiles()
{
    _fmode = _O_BINARY;
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    return true;
}

const bool binary = BinaryFiles();

} // namespace
