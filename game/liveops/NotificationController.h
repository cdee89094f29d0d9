#pragma once

// Local notifications. The permission prompt comes with the notifications' own work; asking does
// nothing until then.
class NotificationController {
public:
    static void request() {}
};
