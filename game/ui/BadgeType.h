#pragma once

// What a counter badge counts. All is only a refresh request for every badge, never a badge's own type.
enum class BadgeType : int {
    Tasks = 0,
    Shop = 1,
    Talents = 2,
    Items = 3,
    Cars = 4,
    Weapons = 5,
    Boxes = 6,
    Drones = 7,
    Chips = 8,
    Achievements = 9,
    Book = 10,
    All = 99,
};
