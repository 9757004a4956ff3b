/*
 * Named swatches that troop looks, saddles and machines draw from, each a single shared constant
 * however many files include it. Channels are given as 0 to 255 and stored as 0 to 1 with full
 * alpha, so kSteel's red of 154 becomes about 0.6. A swatch can serve several uses, and changing
 * it shifts them together: kDarkWood colours the horse's saddle, orc weapon hafts and machine
 * timber.
 */
#pragma once
// The game's colours: humans in steel, blue and gold; orcs in green skin,
// leather, dark red, bone and iron.
#include "game/models/ModelKit.h"

namespace cf::models::palette {

inline constexpr Color kSteel = rgb(154, 163, 173);
inline constexpr Color kDarkSteel = rgb(104, 112, 124);
inline constexpr Color kBrightSteel = rgb(196, 203, 212);
inline constexpr Color kBlue = rgb(47, 95, 196);
inline constexpr Color kDarkBlue = rgb(33, 60, 127);
inline constexpr Color kLightBlue = rgb(111, 143, 201);
inline constexpr Color kGold = rgb(232, 184, 58);
inline constexpr Color kSkin = rgb(233, 195, 155);
inline constexpr Color kHair = rgb(96, 64, 38);
inline constexpr Color kTan = rgb(150, 112, 72);
inline constexpr Color kBrown = rgb(94, 59, 30);
inline constexpr Color kWood = rgb(138, 90, 50);
inline constexpr Color kDarkWood = rgb(86, 55, 30);
inline constexpr Color kWhiteRobe = rgb(238, 236, 228);
inline constexpr Color kPlumeRed = rgb(196, 48, 40);
inline constexpr Color kForest = rgb(58, 104, 56);

inline constexpr Color kOrcGreen = rgb(94, 154, 58);
inline constexpr Color kGoblinGreen = rgb(146, 184, 66);
inline constexpr Color kTrollSkin = rgb(108, 138, 116);
inline constexpr Color kOgreSkin = rgb(164, 142, 104);
inline constexpr Color kDarkOrcSkin = rgb(50, 78, 40);
inline constexpr Color kLeather = rgb(107, 66, 38);
inline constexpr Color kDarkLeather = rgb(72, 44, 26);
// Not just for clothes: the wolf's saddle and the orc catapult's banner use it too.
inline constexpr Color kDarkRed = rgb(128, 36, 30);
inline constexpr Color kBone = rgb(228, 220, 192);
inline constexpr Color kIron = rgb(78, 82, 88);
inline constexpr Color kBlackIron = rgb(44, 46, 52);
inline constexpr Color kPurple = rgb(106, 45, 168);
inline constexpr Color kWolfGrey = rgb(128, 128, 132);
inline constexpr Color kBoarBrown = rgb(88, 58, 40);

}  // namespace cf::models::palette
