#pragma once

// A marker base of window classes; it has no members.
class BaseWindow {};
