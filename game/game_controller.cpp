#include "game/game_controller.h"

#include <limits>

#include "game/game_length.h"

namespace tyrmel {

void GameController::NewGame() {
  state_.HitCount = 0;
  if (const auto length = ParseGameLength(view_.ReadGameLength())) lastLength_ = *length;
  state_.TimeLeft = lastLength_;
  view_.ShowHitCount(texts::kStartHitCount);
  view_.ShowTimeLeft(ToDecimal(state_.TimeLeft));
  view_.MoveTarget();
}

void GameController::RegisterHit() {
  view_.PlayWave(texts::kHitWave);
  if (state_.HitCount < std::numeric_limits<std::int16_t>::max()) ++state_.HitCount;
  view_.ShowHitCount(ToDecimal(state_.HitCount));
  view_.MoveTarget();
}

void GameController::RegisterMiss() { view_.PlayWave(texts::kMissWave); }

void GameController::TickSecond() {
  if (state_.TimeLeft > std::numeric_limits<std::int16_t>::min()) --state_.TimeLeft;
  view_.ShowTimeLeft(ToDecimal(state_.TimeLeft));
  if (state_.TimeLeft != 0) return;

  Text question = texts::kResultPrefix;
  question += ToDecimal(state_.HitCount);
  question += u"\r\n";
  question += texts::kPlayAgain;
  // Nested ticks run inside AskYesNo; the answer alone decides what follows.
  if (view_.AskYesNo(question, texts::kGameTitle) == Answer::No) {
    view_.EndProgram();
  } else {
    NewGame();
  }
}

}  // namespace tyrmel
