/*
 * Reads and writes the build flags in the one State held by the App; the setters only store, so a
 * change shows when a caller next asks.
 */
#include "game/core/InitData.h"

std::string InitData::Version() { return s().version; }
void InitData::SetVersion(std::string version) { s().version = std::move(version); }
bool InitData::IsPremiumPhone() { return s().isPremiumPhone; }
void InitData::SetIsPremiumPhone(bool on) { s().isPremiumPhone = on; }
bool InitData::Cheat() { return s().cheat; }
void InitData::SetCheat(bool on) { s().cheat = on; }
bool InitData::IsZhubo() { return s().isZhubo; }
void InitData::SetIsZhubo(bool on) { s().isZhubo = on; }
bool InitData::IsLog() { return s().isLog; }
void InitData::SetIsLog(bool on) { s().isLog = on; }
