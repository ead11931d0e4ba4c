#pragma once
// Counts the heap the program asks for between Start and Stop (the test executable replaces the global
// operator new and delete for it). Single thread only.

#include <cstddef>

void StartCountingAllocations();
// The most bytes held at once since Start.
std::size_t StopCountingAllocations();
