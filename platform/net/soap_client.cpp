/*
 * Runs a SOAP post through the session layer. SendSoapPost opens a fresh session, connection and
 * request for each post and sends it. PostSoap then reads the answer's body into memory under the
 * cap.
 */
#include "platform/net/soap_client.h"

#include <array>

#include "platform/net/http_session.h"

namespace platform::net {

NetResult<HttpRequest> SendSoapPost(const SoapPost& post) {
  auto session = InternetSession::Open(post.user_agent, post.proxy);
  if (!session)
    return session.error();
  auto connection = session->Connect(post.host, post.port);
  if (!connection)
    return connection.error();
  RequestLine line{"POST", post.path, "HTTP/1.0", {}};
  if (!post.accept_type.empty())
    line.accept_types.push_back(post.accept_type);
  auto request = connection->OpenRequest(std::move(line));
  if (!request)
    return request.error();
  // The post's options replace the request's whole option set before Send.
  request->options() = post.options;
  if (auto sent = request->Send(post.header_lines, post.body); !sent)
    return sent.error();
  return request;
}

NetResult<SoapAnswer> PostSoap(const SoapPost& post) {
  auto request = SendSoapPost(post);
  if (!request)
    return request.error();
  SoapAnswer answer;
  answer.status = request->status_code();
  answer.content_type = request->ContentType();
  std::array<char, 16 * 1024> block{};
  while (true) {
    auto got = request->Read(block.data(), block.size());
    if (!got)
      return got.error();
    if (*got == 0)
      break;
    // The check comes before appending, so the body never passes the cap. Example: 1,040,000 bytes
    // held plus a full 16,384-byte block makes 1,056,384, which is over 1,048,576, so the read
    // fails.
    if (answer.body.size() + *got > kMaxSoapAnswerBytes)
      return NetError{
          kErrorInvalidServerResponse,
          "the answer is longer than " + std::to_string(kMaxSoapAnswerBytes) + " bytes"};
    answer.body.append(block.data(), *got);
  }
  return answer;
}

}  // namespace platform::net
