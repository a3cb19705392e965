#include "matrix.h"

// Placeholder until the matrix text reader lands: reads nothing.
bool TMatrix::LoadFromFile(const std::string&)
{
    return false;
}
