#pragma once
// The library is built with hidden symbols; only what carries ORVELKIT_API is its interface.

#define ORVELKIT_API __attribute__((visibility("default")))
