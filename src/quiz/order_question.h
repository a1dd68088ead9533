#pragma once
// The order question: the trainee types the item numbers in the right order; each right
// number moves that item's lines up under the ones already in order.

namespace quiz {

// The kind's own steps, for the question beginning at the row offset.
void askOrder(int rowOffset);

}  // namespace quiz
