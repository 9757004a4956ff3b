#pragma once
// True in the AddressSanitizer and ThreadSanitizer builds, where a battle step costs many
// times what it costs in the plain build: a table of battles runs its smaller rows there
// (the same code paths, checked for memory and thread faults), and every row in the plain
// build, which checks the rules.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
