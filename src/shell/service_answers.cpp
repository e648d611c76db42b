/*
 * Passes each waiting service answer, in order, to the achievements code.
 */
#include "shell/service_answers.h"

#include "core/process.h"
#include "services/achievements.h"
#include "services/services.h"

void o_LEADERBOARD::on_update() {
    for (const nlohmann::json& answer : services().take_answers()) ACH_answer(services(), answer);
}
