#pragma once

// The play groups 1..15: each has its daily play times and its stage record in the profile.
inline constexpr int kPlayGroupCount = 15;
