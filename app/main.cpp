#include "app/Application.h"

int main(int /*argc*/, char **argv)
{
    return pocheta::RunPocheta(argv[0]);
}
