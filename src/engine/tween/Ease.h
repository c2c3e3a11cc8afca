#pragma once

// The easing curves the game's animations use; t runs from 0 to 1.
enum class Ease { Linear, OutQuart, InOutQuart, OutBack, InBack };

float Evaluate(Ease ease, float t);
