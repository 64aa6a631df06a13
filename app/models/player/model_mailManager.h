#pragma once
// The mail manager: the mail.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_mailManager {};

} // namespace app
