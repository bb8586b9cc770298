// driver/dialogue.h: the figure dialogue.
#pragma once

#include <span>

#include "driver/questions.h"
#include "figure/figure_settings.h"

namespace datenbild {

// Asks every question of the figure in its fixed order and fills `settings`.
// Writes only to the console; a rejected number ends the program (106, 205).
void run_figure_dialogue(FigureSettings& settings);

// Asks each of `questions` that its condition lets through, in order, and
// puts the answers into `subject`.
void run_questions(std::span<const Question> questions, const QuestionSubject& subject);

}  // namespace datenbild
