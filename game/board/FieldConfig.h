#pragma once

// A board layout data asset. The event's board names one; its size, default item and start rows come
// with the board itself.
struct FieldConfig {};
